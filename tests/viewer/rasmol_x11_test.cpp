// The viewer's RasMol link with a real RasMol on a private X server (the
// registry is shared by every client of a display), driven as the viewer's
// screen loop drives it: the shown entry is offered again before every event
// and the X driver waits for the next event. An entry offered while no
// RasMol runs reaches RasMol once, right after RasMol registers, however
// soon after its registration RasMol starts to read its messages.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "../db/entry/entry_fixture.hpp"
#include "graphics/x11/ipc.hpp"
#include "graphics/x11/ipc_x.hpp"
#include "graphics/x11/pdb_search.hpp"
#include "graphics/x11/xdriver.hpp"
#include "tests/support/ipc_peer.hpp"
#include "tests/support/gl_window.hpp"
#include "tests/support/support.hpp"
#include "viewer/model.hpp"
#include "viewer/rasmol.hpp"

namespace fs = std::filesystem;
using namespace dorva;
using namespace std::chrono_literals;

namespace {

using namespace ipc_test;

std::size_t count_of(const std::string& text, const std::string& word) {
  std::size_t n = 0;
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
  return n;
}

class RasmolX11 : public ::testing::Test {
 protected:
  static inline test_support::GlWindow window;
  PdbHome pdb;

  void SetUp() override {
    if (::access(kViewer, X_OK) != 0) GTEST_SKIP() << "RasMol not installed";
    pdb.open("dorva_rasmol");
    // The program's own window, registered on the link as the program does.
    window.start("rasmol_x11");
    ASSERT_TRUE(window.open) << "no X window on the private server";
    ASSERT_TRUE(ipc_started());
    // A lost command leaves the loop waiting; the watchdog ends the test then.
    ::alarm(240);
  }
  void TearDown() override {
    ::alarm(0);
    VWRSW.PDBSW = 0;
    window.stop();
    pdb.close();
  }

  // The viewer's loop: RASRTY before each event, then the driver's wait,
  // until the code went out and RasMol has answered it.
  static void run_viewer_loop_until_answered(const std::string& code) {
    while (!(RASLNK.last_sent == code && !RASLNK.pending && !ipc_reply_pending())) {
      RASRTY();
      xdevent();
    }
  }
};

TEST_F(RasmolX11, AnEntryShownBeforeRasmolStartedArrivesOnceRightAfterRasmolRegisters) {
  dorva::test::EntryBuilder e;
  e.refcode("PDBENT01");
  e.text[3] = "Protein ID-1ABC chain A";
  e.word(38, PDBKIND);
  e.install();
  VWRSW.PDBSW = 1;
  Display* d = ipc_display();
  // RasMol takes a moment after its registration before it reads its
  // messages; a few starts give the race its chances.
  for (int round = 1; round <= 4; ++round) {
    SCOPED_TRACE("RasMol start " + std::to_string(round));
    RASLNK.reset();
    ipc_reset_sender();
    ASSERT_FALSE(has_name(d, "rasmol"));
    // No RasMol yet: the start status is 0, so nothing is said; kept for later.
    EXPECT_EQ(test_support::capture_stdout([] { RASUPD(); }), "");
    EXPECT_TRUE(RASLNK.pending);
    EXPECT_EQ(RASLNK.last_sent, "    ");

    RasmolProcess rasmol;
    rasmol.start(pdb.dir / ("rasmol" + std::to_string(round) + ".out"));
    const auto started = std::chrono::steady_clock::now();
    run_viewer_loop_until_answered("1abc");
    EXPECT_LT(std::chrono::steady_clock::now() - started, 20s);
    EXPECT_TRUE(has_name(d, "rasmol"));
    ASSERT_TRUE(rasmol.says("are selected")) << rasmol.said();
    if (round == 4) {
      // The file RasMol loaded is the entry's: 9 atoms.
      ASSERT_GT(ipc_send(ipc_lookup_name("rasmol"), "rasmol", "show information"), 1);
      EXPECT_TRUE(rasmol.says("Number of Atoms ....... 9")) << rasmol.said();
      // A second redraw of the same entry sends nothing.
      const int serial = ipc_last_serial();
      RASUPD();
      EXPECT_EQ(ipc_last_serial(), serial);
    }
    rasmol.stop();
    // The command went once: one load, one echo.
    EXPECT_EQ(count_of(rasmol.said(), "are selected"), 1u) << rasmol.said();
    // Whatever RasMol left in the registry goes, so the next start has the name.
    XSync(d, False);
    if (has_name(d, "rasmol")) ipc_remove_name("rasmol");
    XSync(d, False);
    ipc_read_registry();
  }
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new PrivateServer);
  return RUN_ALL_TESTS();
}
