// Byte-order codes and the choice of a conversion from a file's stored magic.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "tests/db/zel_entries.hpp"

namespace dorva {
namespace {

class ByteOrder : public ::testing::Test {
 protected:
  void SetUp() override { test::fresh_library(); }
  void TearDown() override { test::fresh_library(); }
};

int32_t from_bytes(std::array<unsigned char, 4> b) {
  int32_t w;
  std::memcpy(&w, b.data(), 4);
  return w;
}

TEST_F(ByteOrder, CodesArePermutationsOf1234) {
  struct Case {
    const char* text;
    int valid;
  } cases[] = {{"1234", 1}, {"4321", 1}, {"2143", 1}, {"3412", 1}, {"1299", 0}, {"0", 0},
               {"1123", 0}, {"4444", 0}, {"-1234", 0}, {"5321", 0},
               {"12345", 1}};  // read as at most four characters: 1234
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    zel_byteorder.digits = {1, 2, 3, 4};
    testing::internal::CaptureStderr();
    EXPECT_EQ(zelnn(c.text), c.valid);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    if (!c.valid) EXPECT_EQ(zel_byteorder.digits, (std::array<int, 4>{1, 2, 3, 4}));
  }
  testing::internal::CaptureStderr();
  EXPECT_EQ(zelnn("abcd"), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "error: zelnn: unknown byteorder ZEL_DB_REORDER_BYTES=abcd\n");
}

TEST_F(ByteOrder, PermutationMovesBytesAndWritingUndoesIt) {
  const int32_t w = from_bytes({0x11, 0x22, 0x33, 0x44});  // byte 1 (least significant) 0x11
  ASSERT_EQ(zelnn("4321"), 1);
  int32_t out;
  zelnn_permute(&w, &out, 1);
  EXPECT_EQ(out, from_bytes({0x44, 0x33, 0x22, 0x11}));
  ASSERT_EQ(zelnn("2341"), 1);  // converted byte 1 is stored byte 2, ...
  zelnn_permute(&w, &out, 1);
  EXPECT_EQ(out, from_bytes({0x22, 0x33, 0x44, 0x11}));
  // Every permutation: writing with the inverse and reading back restores
  // the word (a code that is not its own inverse shows the difference).
  std::array<int, 4> p{1, 2, 3, 4};
  do {
    const std::string code = std::to_string(p[0] * 1000 + p[1] * 100 + p[2] * 10 + p[3]);
    SCOPED_TRACE(code);
    ASSERT_EQ(zelnn(code), 1);
    int32_t stored, back;
    zelnn_permute_inverse(&w, &stored, 1);
    zelnn_permute(&stored, &back, 1);
    EXPECT_EQ(back, w);
  } while (std::next_permutation(p.begin(), p.end()));
  ASSERT_EQ(zelnn("2341"), 1);
  int32_t stored;
  zelnn_permute(&w, &stored, 1);
  zelnn_permute(&stored, &out, 1);
  EXPECT_NE(out, w);  // reading twice is not the way back
}

// The swap works on groups of words; every count from none to past two
// groups, into another array and in place, reverses each word's bytes and
// touches no word beyond the count.
TEST_F(ByteOrder, SwapReversesTheBytesOfEveryWord) {
  for (int count = 0; count <= 11; ++count) {
    SCOPED_TRACE(count);
    std::vector<int32_t> words, reversed;
    for (int i = 0; i < count + 1; ++i) {
      const unsigned char b = static_cast<unsigned char>(16 * i);
      words.push_back(from_bytes({b, static_cast<unsigned char>(b + 1), static_cast<unsigned char>(b + 2),
                                  static_cast<unsigned char>(b + 0x83)}));
      reversed.push_back(from_bytes({static_cast<unsigned char>(b + 0x83), static_cast<unsigned char>(b + 2),
                                     static_cast<unsigned char>(b + 1), b}));
    }
    const int32_t past = words[static_cast<size_t>(count)];
    reversed.back() = past;
    std::vector<int32_t> out(words.size(), past);
    EXPECT_EQ(zelnn_swap(words.data(), out.data(), count), count);
    EXPECT_EQ(out, reversed);
    EXPECT_EQ(zelnn_swap(words.data(), words.data(), count), count);
    EXPECT_EQ(words, reversed);
  }
}

int32_t negate_converter_calls = 0;
int negate_converter(const int32_t* s, int32_t* d, int n) {
  ++negate_converter_calls;
  for (int i = 0; i < n; ++i) d[i] = ~s[i];
  return n;
}

TEST_F(ByteOrder, ConversionChoiceFollowsTheRules) {
  zel_conversion c;
  int32_t swapped;
  zelnn_swap(&ZEL_MAGIC, &swapped, 1);
  // Rule 4 and 5: the magic as stored, or byte-reversed.
  ASSERT_EQ(zelnn_find_converter(c, ZEL_MAGIC, ZEL_MAGIC), 1);
  EXPECT_EQ(c.to_native, &zelnn_copy);
  ASSERT_EQ(zelnn_find_converter(c, swapped, ZEL_MAGIC), 1);
  EXPECT_EQ(c.to_native, &zelnn_swap);
  EXPECT_EQ(zelnn_find_converter(c, 12345, ZEL_MAGIC), 0);
  // New files: big-endian.
  ASSERT_EQ(zelnn_new_file_converter(c), 1);
  EXPECT_EQ(c.to_native, &zelnn_swap);
  // Rule 3: the caller's function when it gives the magic.
  zelnn_set_caller_converter(&negate_converter);
  ASSERT_EQ(zelnn_find_converter(c, ~ZEL_MAGIC, ZEL_MAGIC), 1);
  EXPECT_EQ(c.to_native, &negate_converter);
  ASSERT_EQ(zelnn_find_converter(c, ZEL_MAGIC, ZEL_MAGIC), 1);
  EXPECT_EQ(c.to_native, &zelnn_copy);
  // Rule 2: an initialisation code, magic unchecked.
  ASSERT_EQ(zel_set_byteorder(2143), 1);
  ASSERT_EQ(zelnn_find_converter(c, 12345, ZEL_MAGIC), 1);
  EXPECT_EQ(c.to_native, &zelnn_permute);
  EXPECT_EQ(c.to_file, &zelnn_permute_inverse);
  EXPECT_EQ(zel_set_byteorder(1299), 0);
  EXPECT_EQ(zel_byteorder.init_code, 2143);
  // Rule 1: the environment wins over the initialisation code.
  setenv("ZEL_DB_REORDER_BYTES", "4321", 1);
  ASSERT_EQ(zelnn_find_converter(c, ZEL_MAGIC, ZEL_MAGIC), 1);
  EXPECT_EQ(zel_byteorder.digits, (std::array<int, 4>{4, 3, 2, 1}));
}

TEST_F(ByteOrder, InitialisationCodeReachesTheFiles) {
  const auto dir = test::scratch_dir("byte_order");
  zel_settings s;
  s.byteorder = 3412;
  ASSERT_EQ(zel_init(&s, ZEL_INIT_BYTEORDER), 1);
  ASSERT_EQ(test::write_gen_part((dir / "p").string(), 0, 3), 0);
  EXPECT_EQ(test::run_command("/usr/bin/python3 " + test::python_generator() + " check " + (dir / "p").string() +
                              " 3 3412"),
            0);
  // zel_exit keeps the code in force; without it the magic is unreadable.
  zel_exit();
  EXPECT_GT(zel_open_name((dir / "p").string(), ZEL_READ_ONLY), 0);
  zel_exit();
  zel_byteorder = ZelByteOrder{};
  testing::internal::CaptureStderr();
  EXPECT_EQ(zel_open_name((dir / "p").string(), ZEL_READ_ONLY), -1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "error: zelh_open: can't find a conversion function.\n");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace dorva
