// Terminal encodings and the device output buffer, against values worked
// out by hand from the encoding rules.
#include <gtest/gtest.h>

#include <vector>

#include "gl_test_support.hpp"
#include "graphics/graphics.hpp"

namespace dorva {
namespace {

using test::Terminal;

// Goes through unsigned char so that a byte above 127 would show as 128..255 and not as a negative
// number where char is signed.
std::vector<int> codes(const std::string& s) {
  std::vector<int> v;
  for (unsigned char c : s) v.push_back(c);
  return v;
}

struct IntCase {
  int value;
  std::vector<int> expected;
};

// The magnitude is cut into four bits for the last character (32 plus the bits, plus 16 unless
// negative) and six bits for each character before it (64 plus the bits). 24 is 1 * 16 + 8, which
// gives 64 + 1 = 65 and 32 + 16 + 8 = 56; -5 lacks the sign bit and is 32 + 5 = 37.
TEST(TekIntegers, EncodeByHand) {
  Terminal t(test::TERM_T41);
  GLDATA();
  const IntCase cases[] = {
      {0, {48}},           {15, {63}},           {16, {65, 48}},       {-5, {37}},
      {-1, {33}},          {24, {65, 56}},       {46, {66, 62}},       {13, {61}},
      {1024, {65, 64, 48}}, {2047, {65, 127, 63}}, {-1023, {127, 47}}, {65535, {127, 127, 63}},
  };
  for (const auto& c : cases) {
    std::string s;
    int n = 0;
    TKEINT(c.value, s, n);
    EXPECT_EQ(codes(s), c.expected) << c.value;
    EXPECT_EQ(n, static_cast<int>(c.expected.size())) << c.value;
  }
  std::string s;
  int n = 0;
  TKEINT(24, s, n);
  EXPECT_EQ(s, "A8");
  // s still holds "A8" here: the call must replace it, not append, so that only "!" (33) is left.
  TKEINT(-1, s, n);
  EXPECT_EQ(s, "!");
}

// Three characters hold 6 + 6 + 4 bits, so 65535 is the largest magnitude they carry. A larger one
// must still come out as three characters with no code above 127.
TEST(TekIntegers, MagnitudeBeyondSixteenBitsStaysInTheTable) {
  Terminal t(test::TERM_T41);
  GLDATA();
  std::string s;
  int n = 0;
  TKEINT(1000000, s, n);
  ASSERT_EQ(n, 3);
  for (unsigned char c : s) EXPECT_LE(c, 127);
}

struct AddrCase {
  int family, x, y;
  std::vector<int> expected;
};

// For (4095, 3130) y is 24 * 128 + 14 * 4 + 2, which gives 32 + 24 = 56 and 96 + 14 = 110; the
// extra byte carries the low two bits of both, 96 + 2 * 4 + 3 = 107. The 4014 drops those bits and
// sends four bytes: x = 100 becomes 25, sent as 32 and 64 + 25 = 89.
TEST(TekAddresses, EncodeByHand) {
  const AddrCase cases[] = {
      {test::TERM_T41, 4095, 3130, {56, 107, 110, 63, 95}},
      {test::TERM_T41, 0, 0, {32, 96, 96, 32, 64}},
      {test::TERM_T41, -5, 5000, {63, 108, 127, 32, 64}},  // clamped to (0, 4095)
      {test::TERM_T42, 2047, 2047, {47, 111, 127, 47, 95}},
      {test::TERM_T42, 1, 2, {32, 105, 96, 32, 64}},
      {test::TERM_T40, 4095, 4095, {63, 127, 63, 95}},
      {test::TERM_T40, 100, 200, {33, 114, 32, 89}},
  };
  for (const auto& c : cases) {
    Terminal t(c.family);
    GLDATA();
    std::string s;
    TKEXY(c.x, c.y, s, 5);
    EXPECT_EQ(codes(s), c.expected) << c.x << "," << c.y;
  }
}

// Decoding a report address is the inverse of the encoding on the 4200
// for every point; the 4014 and 4100 reports carry 10 bits.
TEST(TekAddresses, ReportDecodeInvertsEncoding) {
  {
    Terminal t(test::TERM_T42);
    GLDATA();
    // The steps 13 and 17 are odd, so the low two bits of x and y, which travel in the extra byte,
    // take all their values.
    for (int x = 0; x <= 4095; x += 13) {
      for (int y = 0; y <= 3130; y += 17) {
        std::string a;
        TKEXY(x, y, a, 5);
        int jx = -1, jy = -1, next = 0;
        // Positions count from 1: the address starts at 2, after a key, and its five bytes leave
        // next at 7, on the end mark.
        TKDXY("2" + a + ".", 2, jx, jy, next);
        ASSERT_EQ(jx, x);
        ASSERT_EQ(jy, y);
        ASSERT_EQ(next, 7);
      }
    }
  }
  {
    Terminal t(test::TERM_T40);
    GLDATA();
    int jx = 0, jy = 0, next = 0;
    std::string rep = {static_cast<char>(63), static_cast<char>(95), static_cast<char>(63),
                       static_cast<char>(95)};
    TKDXY(rep, 1, jx, jy, next);
    // 31 * 32 + 31 = 1023 steps of 4 units, so the largest coordinate of a 10-bit report is 4092
    // and not 4095.
    EXPECT_EQ(jx, 4092);
    EXPECT_EQ(jy, 4092);
    EXPECT_EQ(next, 5);
    // A 4014 report is high x, low x, high y, low y.
    rep = {static_cast<char>(32 + 3), static_cast<char>(32 + 5), static_cast<char>(32 + 1),
           static_cast<char>(32 + 30)};
    TKDXY(rep, 1, jx, jy, next);
    EXPECT_EQ(jx, (3 * 32 + 5) * 4);
    EXPECT_EQ(jy, (1 * 32 + 30) * 4);
  }
}

TEST(TekCharacters, CodesAndUnknowns) {
  Terminal t(test::TERM_T41);
  GLDATA();
  char c = 'x';
  TKECHR(c, 65);
  EXPECT_EQ(c, 'A');
  TKECHR(c, 127);
  EXPECT_EQ(c, '\x7f');
  testing::internal::CaptureStdout();
  TKECHR(c, 5);
  EXPECT_EQ(c, ' ');
  EXPECT_EQ(TKDCHR('~'), 126);
  EXPECT_EQ(TKDCHR('\t'), 0);
  // Unit 6 is flushed before the capture ends; otherwise the messages could still sit in its
  // buffer and be missed.
  unit_flush(6);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out,
            " -E- TKECHR - unknown value:  5\n"
            " -E- TKDCHR - unknown character: -\t-\n");
}

// ---------------------------------------------------------------------------
// The device output buffer.

TEST(DeviceBuffer, RecordLengthZeroWritesEveryCommandAsALine) {
  Terminal t(test::TERM_T41);
  BUFADD(GLBUF, 80, test::STREAM_UNIT, "abc");
  BUFADD(GLBUF, 80, test::STREAM_UNIT, "de");
  EXPECT_EQ(t.take(), "abc\nde\n");
}

TEST(DeviceBuffer, FullBufferIsWrittenBeforeTheAddition) {
  Terminal t(test::TERM_T41);
  GLBUF.RECL = 80;
  BUFADD(GLBUF, 80, test::STREAM_UNIT, std::string(79, 'a'));
  EXPECT_EQ(GLBUF.COUNT, 79);
  // 79 + 4 = 83 passes the record length of 80, so the 79 bytes go out first and the new four
  // wait.
  BUFADD(GLBUF, 80, test::STREAM_UNIT, "bbbb");
  EXPECT_EQ(GLBUF.COUNT, 4);
  unit_flush(test::STREAM_UNIT);
  // The file is read directly because take() would also flush the four waiting bytes.
  EXPECT_EQ(test::read_file(t.path), std::string(79, 'a') + "\n");
  EXPECT_EQ(t.take(), std::string(79, 'a') + "\nbbbb\n");
}

TEST(DeviceBuffer, FlushWritesPiecesOfEightyAndOneLineEnd) {
  Terminal t(test::TERM_T41);
  GLBUF.RECL = 200;
  std::string bytes;
  // 80 is no multiple of the 26 letters, so a lost or repeated piece of eighty would break the
  // pattern.
  for (int i = 0; i < 170; ++i) bytes += static_cast<char>('A' + i % 26);
  BUFADD(GLBUF, 80, test::STREAM_UNIT, bytes);
  EXPECT_EQ(GLBUF.COUNT, 170);
  BUFOUT(GLBUF, 80, test::STREAM_UNIT);
  EXPECT_EQ(GLBUF.COUNT, 0);
  EXPECT_EQ(t.take(), bytes + "\n");
}

TEST(DeviceBuffer, AdditionLargerThanTheBufferIsSplitNotOverrun) {
  Terminal t(test::TERM_T41);
  GLBUF.RECL = 80;
  BUFADD(GLBUF, 80, test::STREAM_UNIT, "head");
  std::string big;
  for (int i = 0; i < 517; ++i) big += static_cast<char>(33 + i % 90);
  BUFADD(GLBUF, 80, test::STREAM_UNIT, big);
  EXPECT_LE(GLBUF.COUNT, GLBUF_SIZE);
  std::string out = t.take();
  // "head" went out as its own line; the big addition arrives whole and in
  // order, with a line end only at its end.
  EXPECT_EQ(out, "head\n" + big + "\n");
  // A record length above the buffer size cannot overrun it either.
  GLBUF.RECL = 1000;
  BUFADD(GLBUF, 80, test::STREAM_UNIT, big);
  EXPECT_LE(GLBUF.COUNT, GLBUF_SIZE);
  BUFADD(GLBUF, 80, test::STREAM_UNIT, big);
  EXPECT_LE(GLBUF.COUNT, GLBUF_SIZE);
  EXPECT_EQ(t.take(), big + big + "\n");
}

TEST(DeviceBuffer, NewRecordLengthFlushesWhatReachesIt) {
  Terminal t(test::TERM_T41);
  GLBUF.RECL = 200;
  BUFADD(GLBUF, 80, test::STREAM_UNIT, std::string(90, 'x'));
  // 90 waiting bytes stay below a length of 100; the next call sets 80, which they already pass,
  // so they are written at once.
  BUFLEN(GLBUF, 80, test::STREAM_UNIT, 100);
  EXPECT_EQ(GLBUF.COUNT, 90);
  BUFLEN(GLBUF, 80, test::STREAM_UNIT, 80);
  EXPECT_EQ(GLBUF.COUNT, 0);
  EXPECT_EQ(GLBUF.RECL, 80);
  EXPECT_EQ(t.take(), std::string(90, 'x') + "\n");
}

// ---------------------------------------------------------------------------
// 4200 segments.

TEST(Segments, CommandsOnThe4200Only) {
  {
    Terminal t(test::TERM_T42);
    t.init();
    t.take();
    testing::internal::CaptureStdout();
    // Segment 0 brings a message, yet the command is still sent: SK0 opens the stream expected
    // below.
    GLSGDL(0);
    unit_flush(6);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), " -E- GLSGDL - Cannot reset IOPEN, SEG= 0\n");
    GLSGVS(3, 1);
    GLSGVS(3, 0);
    GLSGPS(-1, 0, 0);
    GLSGPV(4095, 3130);
    // Parameters are encoded as in the tests above: '0' is integer 0, '!' is -1, " `` @" is the
    // address (0, 0) and "8kn?_" is (4095, 3130).
    EXPECT_EQ(t.take(), "\x1bSK0\n\x1bSV31\n\x1bSV30\n\x1bSX! `` @\n\x1bSP8kn?_\n");
  }
  {
    Terminal t(test::TERM_T41);
    t.init();
    t.take();
    GLSGDL(-1);
    GLSGPV(1, 1);
    GLSGVS(1, 1);
    GLSGPS(1, 1, 1);
    EXPECT_EQ(t.take(), "");
    EXPECT_EQ(GLQSEG(), 0);
  }
}

}  // namespace
}  // namespace dorva
