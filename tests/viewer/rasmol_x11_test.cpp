// The viewer's RasMol link with a real RasMol on a private X server (the
// registry is shared by every client of a display): an entry offered while
// no RasMol runs is sent once RasMol appears.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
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
#include <vector>

#include "../db/entry/entry_fixture.hpp"
#include "graphics/x11/ipc.hpp"
#include "graphics/x11/ipc_x.hpp"
#include "graphics/x11/pdb_search.hpp"
#include "tests/support/support.hpp"
#include "viewer/rasmol.hpp"
#include "viewer/viewer_state.hpp"
#include "tests/graphics/x11/ipc_peer.hpp"

namespace fs = std::filesystem;
using namespace dorva;
using namespace std::chrono_literals;

namespace {

using namespace ipc_test;

TEST(RasmolX11, AnEntryOfferedBeforeRasmolRunsIsSentWhenItAppears) {
  if (::access(kViewer, X_OK) != 0) GTEST_SKIP() << "viewer not installed";
  fs::path dir = fs::temp_directory_path() / ("dorva_rasmol_" + std::to_string(::getpid()));
  fs::create_directories(dir / "distr1/ab");
  fs::copy_file(fs::path(DORVA_TEST_DATA) / "graphics/1abc.pdb", dir / "distr1/ab/pdb1abc.ent",
                fs::copy_options::overwrite_existing);
  ASSERT_EQ(std::system(("gzip -f " + (dir / "distr1/ab/pdb1abc.ent").string()).c_str()), 0);
  ::setenv("ZELPDBHOME", dir.c_str(), 1);
  ::unsetenv("ZELPDBFILESEARCHPATH");
  pdb_reset();
  ipc_reset_sender();
  RASLNK.reset();
  ASSERT_NE(ipc_open_display(nullptr, "dorva"), 0u);

  dorva::test::EntryBuilder e;
  e.refcode("PDBENT01");
  e.text[3] = "Protein ID-1ABC chain A";
  e.word(38, PDBKIND);
  e.install();
  VWRSW.PDBSW = 1;
  // No RasMol yet: the start status is 0, so nothing is said; kept for later.
  EXPECT_EQ(test_support::capture_stdout([] { RASUPD(); }), "");
  EXPECT_TRUE(RASLNK.pending);
  EXPECT_EQ(RASLNK.last_sent, "    ");

  fs::path out = dir / "viewer.out";
  int in[2];
  ASSERT_EQ(::pipe(in), 0);
  pid_t viewer = ::fork();
  if (viewer == 0) {
    ::dup2(in[0], 0);
    ::close(in[1]);
    int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(fd, 1);
    ::dup2(fd, 2);
    ::execl(kViewer, kViewer, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(in[0]);
  auto viewer_said = [&] {
    std::ifstream f(out);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  };
  Display* d = ipc_display();
  ASSERT_TRUE(pump([&] { return has_name(d, "rasmol"); })) << "viewer did not register";
  ASSERT_TRUE(pump([&] { return viewer_said().find("RasMol>") != std::string::npos; }));
  std::this_thread::sleep_for(200ms);

  // The next pass of the viewer's loop offers the entry again: now sent.
  RASRTY();
  EXPECT_EQ(RASLNK.last_sent, "1abc");
  EXPECT_FALSE(RASLNK.pending);
  EXPECT_TRUE(pump([&] { return viewer_said().find("are selected") != std::string::npos; }))
      << viewer_said();
  ASSERT_GT(ipc_send(ipc_lookup_name("rasmol"), "rasmol", "show information"), 1);
  EXPECT_TRUE(pump([&] {
    return viewer_said().find("Number of Atoms ....... 9") != std::string::npos;
  })) << viewer_said();
  // A second redraw of the same entry sends nothing.
  const int serial = ipc_last_serial();
  RASUPD();
  EXPECT_EQ(ipc_last_serial(), serial);

  VWRSW.PDBSW = 0;
  ::close(in[1]);
  ::kill(viewer, SIGTERM);
  ::waitpid(viewer, nullptr, 0);
  ipc_close_display();
  fs::remove_all(dir);
  ::unsetenv("ZELPDBHOME");
  pdb_reset();
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new PrivateServer);
  return RUN_ALL_TESTS();
}
