// Byte order of the part files: the byte-order code (a permutation of the
// four bytes of a word), the conversion chosen for each opened file from its
// stored magic, and the conversion functions.
#include <cstdlib>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "db/zel.hpp"

namespace dorva {
namespace {

uint32_t bits(int32_t w) { return static_cast<uint32_t>(w); }
int32_t word(uint32_t u) { return static_cast<int32_t>(u); }

// The digits of a valid code: each of 1..4 exactly once. Repeated digits
// would lose bytes and leave the writer no inverse, so they are refused.
bool code_digits(int code, std::array<int, 4>& digits) {
  if (code < 1000 || code > 9999) return false;
  int seen = 0;
  for (int j = 0; j < 4; ++j) {
    static constexpr int kPlace[4] = {1000, 100, 10, 1};
    const int d = (code / kPlace[j]) % 10;
    if (d < 1 || d > 4 || (seen & (1 << d))) return false;
    seen |= 1 << d;
    digits[j] = d;
  }
  return true;
}

// The stored form of the magic when it is written most significant byte first.
int32_t big_endian_magic() {
  const unsigned char bytes[4] = {
      static_cast<unsigned char>(bits(ZEL_MAGIC) >> 24), static_cast<unsigned char>(bits(ZEL_MAGIC) >> 16),
      static_cast<unsigned char>(bits(ZEL_MAGIC) >> 8), static_cast<unsigned char>(bits(ZEL_MAGIC))};
  int32_t stored;
  std::memcpy(&stored, bytes, 4);
  return stored;
}

}  // namespace

int zelnn(const std::string& code_text) {
  int code = 0;
  if (std::sscanf(code_text.c_str(), "%4d", &code) != 1) {
    zel_errorf("zelnn: unknown byteorder ZEL_DB_REORDER_BYTES=%.64s", code_text.c_str());
    return 0;
  }
  std::array<int, 4> digits{};
  if (!code_digits(code, digits)) return 0;
  zel_byteorder.digits = digits;
  return 1;
}

int zel_set_byteorder(int code) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", code);
  if (!zelnn(text)) return 0;
  zel_byteorder.init_code = code;
  return 1;
}

void zelnn_set_caller_converter(zel_converter function) { zel_byteorder.caller = function; }

int zelnn_copy(const int32_t* source, int32_t* destination, int count) {
  if (source != destination) std::memmove(destination, source, sizeof(int32_t) * count);
  return count;
}

// Four words at a time where SSE2 is there (bytes swapped within each
// 16-bit half, then the halves), then two at a time: one 64-bit byte swap
// reverses their bytes and their order, and the rotation by 32 puts the
// words back in place. Each group is loaded whole before it is stored, so
// SOURCE may be DESTINATION.
int zelnn_swap(const int32_t* source, int32_t* destination, int count) {
  int i = 0;
#if defined(__SSE2__)
  for (; i + 4 <= count; i += 4) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
    v = _mm_or_si128(_mm_slli_epi16(v, 8), _mm_srli_epi16(v, 8));
    v = _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, 0xb1), 0xb1);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(destination + i), v);
  }
#endif
  for (; i + 2 <= count; i += 2) {
    uint64_t pair;
    std::memcpy(&pair, source + i, sizeof pair);
    pair = __builtin_bswap64(pair);
    pair = pair >> 32 | pair << 32;
    std::memcpy(destination + i, &pair, sizeof pair);
  }
  if (i < count) destination[i] = word(__builtin_bswap32(bits(source[i])));
  return count;
}

// Converted byte j (1 the least significant) is stored byte d_j.
int zelnn_permute(const int32_t* source, int32_t* destination, int count) {
  const auto& d = zel_byteorder.digits;
  for (int i = 0; i < count; ++i) {
    const uint32_t s = bits(source[i]);
    uint32_t out = 0;
    for (int j = 0; j < 4; ++j) out |= ((s >> (8 * (d[j] - 1))) & 0xffu) << (8 * j);
    destination[i] = word(out);
  }
  return count;
}

// The inverse for writing: stored byte d_j is byte j of the word in memory.
int zelnn_permute_inverse(const int32_t* source, int32_t* destination, int count) {
  const auto& d = zel_byteorder.digits;
  for (int i = 0; i < count; ++i) {
    const uint32_t s = bits(source[i]);
    uint32_t out = 0;
    for (int j = 0; j < 4; ++j) out |= ((s >> (8 * j)) & 0xffu) << (8 * (d[j] - 1));
    destination[i] = word(out);
  }
  return count;
}

int zelnn_find_converter(zel_conversion& conversion, int32_t stored_magic, int32_t expected_magic) {
  if (const char* env = std::getenv("ZEL_DB_REORDER_BYTES"); env != nullptr) {
    // Parsed quietly here only when it is an integer: zelnn reports letters.
    if (zelnn(env)) {
      conversion = {zelnn_permute, zelnn_permute_inverse};
      return 1;
    }
  }
  if (zel_byteorder.init_code != 0 && zel_set_byteorder(zel_byteorder.init_code)) {
    conversion = {zelnn_permute, zelnn_permute_inverse};
    return 1;
  }
  if (zel_byteorder.caller != nullptr) {
    int32_t converted = 0;
    zel_byteorder.caller(&stored_magic, &converted, 1);
    if (converted == expected_magic) {
      // The caller's function is taken to be its own inverse.
      conversion = {zel_byteorder.caller, zel_byteorder.caller};
      return 1;
    }
  }
  if (stored_magic == expected_magic) {
    conversion = {zelnn_copy, zelnn_copy};
    return 1;
  }
  int32_t swapped = 0;
  zelnn_swap(&stored_magic, &swapped, 1);
  if (swapped == expected_magic) {
    conversion = {zelnn_swap, zelnn_swap};
    return 1;
  }
  return 0;
}

int zelnn_new_file_converter(zel_conversion& conversion) {
  return zelnn_find_converter(conversion, big_endian_magic(), ZEL_MAGIC);
}

}  // namespace dorva
