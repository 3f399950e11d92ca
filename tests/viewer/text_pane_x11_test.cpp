// The text pane of a demo entry measured with the X window's fonts, in the
// viewer's main area and in a small area, where the smallest font is larger
// than the pane's character size asks for: every keyword and every value is
// shown whole, and no text on a row runs into the next one or out of the pane.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "db/db.hpp"
#include "db/fields.hpp"
#include "db/reading.hpp"
#include "frame/text.hpp"
#include "graphics/graphics.hpp"
#include "tests/db/entry/database_fixture.hpp"
#include "tests/support/gl_window.hpp"
#include "viewer/drawing_layer.hpp"
#include "viewer/text_pane.hpp"

namespace dorva {
namespace {

namespace fs = std::filesystem;

class TextPaneX11 : public ::testing::Test {
 protected:
  static inline test_support::GlWindow window;
  static void SetUpTestSuite() { window.start("text_pane_x11"); }
  static void TearDownTestSuite() { window.stop(); }
  void SetUp() override {
    if (!window.open) GTEST_SKIP() << "no X display";
    const std::string list = std::string(DORVA_BINARY_DIR) + "/demo/demo.lst";
    if (!fs::exists(list)) GTEST_SKIP() << "the demo database is not built";
    test::open_database(list);
    int status = -1;
    GETENT("AAWICX  ", entry.ENTMSK, entry.ENTTXD, entry.ENTDIR, entry.ENTCON, entry.ENTDAT,
           entry.ENTTXT, status);
    ASSERT_EQ(status, 0);
  }
};

// The value of the field with keyword KEY as the pane should show it whole.
std::string full_value(const std::string& key) {
  const int code = field_code(key);
  std::string v(TXTVALLEN, ' ');
  KWVALU(code, v);
  const int n = KWWIDT(code);
  return std::string(used_part(v.substr(0, std::size_t(n > 0 ? std::min(n, TXTVALLEN) : LENSTR(v)))));
}

TEST_F(TextPaneX11, EveryKeywordAndValueReadableInBothPaneSizes) {
  struct Pane {
    const char* name;
    int x1, y1, x2, y2;
  };
  const Pane panes[] = {{"main area", 0, 960, 2730, 2937}, {"small area", 2730, 1943, 4095, 2937}};
  for (const Pane& pane : panes) {
    SCOPED_TRACE(pane.name);
    DWSTAT.reset();
    VPINFO(pane.x1, pane.y1, pane.x2, pane.y2);
    const std::vector<PaneText> texts = text_pane_texts();
    const int L = (pane.y2 - pane.y1) / TXTROWS;
    GLCHSZ(53.0f * L / 85.0f, 35.0f * L / 85.0f, 11.0f * L / 85.0f);
    // The values after each keyword, joined (a wrapped value has several lines).
    std::vector<std::pair<std::string, std::string>> shown;
    for (const PaneText& t : texts) {
      if (t.keyword) shown.push_back({t.text, ""});
      else if (!shown.empty()) shown.back().second += t.text;
    }
    ASSERT_GT(shown.size(), 40u);
    for (const auto& [k, v] : shown) EXPECT_EQ(std::string(used_part(v)), full_value(k)) << k;
    // Texts of one row, left to right: each ends before the next begins.
    for (int row = 1; row <= TXTROWS; ++row) {
      std::vector<std::pair<int, int>> spans;
      for (const PaneText& t : texts)
        if (t.row == row && !used_part(t.text).empty())
          spans.push_back({t.x, t.x + GLSTWD(std::string(used_part(t.text)))});
      std::sort(spans.begin(), spans.end());
      for (std::size_t i = 0; i < spans.size(); ++i) {
        EXPECT_LE(spans[i].second, pane.x2) << "row " << row;
        if (i + 1 < spans.size()) EXPECT_LT(spans[i].second, spans[i + 1].first) << "row " << row;
      }
    }
  }
}

}  // namespace
}  // namespace dorva
