// The program itself on each terminal family: started on the demo job with
// no input, it draws the table spreadsheet and asks for the cursor; every
// byte it sends must decode as a terminal command of its family.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

#include "gl_test_support.hpp"
#include "tek_decoder.hpp"

namespace dorva {
namespace {

struct Family {
  const char* term;
  const char* answer;  // typed at the 4200 input-device prompt
  bool tek4100;
  const char* last;    // the command the screen waits in
};

TEST(ProgramStream, FirstScreenOfTheProgramDecodes) {
  std::string program = std::string(DORVA_BINARY_DIR) + "/dorva";
  if (access(program.c_str(), X_OK) != 0) GTEST_SKIP() << "program not built";
  std::string job = std::string(DORVA_TEST_DATA) + "/sheet/demo/demo";
  const Family families[] = {
      {"T40", "", false, "GIN"}, {"T41", "", true, "GIN"}, {"T42", "M\n", true, "IE 64 1"}};
  for (const auto& f : families) {
    std::string dir = test::scratch_path(std::string("run") + f.term);
    std::string out = dir + "/stream";
    std::string cmd = "mkdir -p '" + dir + "' && cd '" + dir + "' && printf '" + f.answer +
                      "' | timeout 60 '" + program + "' -term " + f.term + " -j '" + job + "' > '" +
                      out + "' 2>/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << f.term;
    std::string stream = test::read_file(out);
    std::system(("rm -rf '" + dir + "'").c_str());

    // The run ends at the end of the input, in the cursor wait.
    auto end = stream.find(" GLGXYS: End of input on unit 5");
    ASSERT_NE(end, std::string::npos) << f.term;
    stream.resize(end);
    // Lines of text from the start-up and the loader begin with blanks and a letter.
    std::string bytes;
    std::istringstream lines(stream);
    std::string line;
    while (std::getline(lines, line)) {
      auto b = line.find_first_not_of(' ');
      if (b != std::string::npos && b > 0 && std::isalpha(static_cast<unsigned char>(line[b]))) continue;
      bytes += line;
    }
    std::vector<std::string> commands;
    try {
      commands = f.tek4100 ? test::Tek4100Decoder(bytes).decode() : test::Tek4014Decoder(bytes).decode();
    } catch (const std::exception& e) {
      ADD_FAILURE() << f.term << ": " << e.what();
      continue;
    }
    ASSERT_GT(commands.size(), 100u) << f.term;
    EXPECT_EQ(commands.back(), f.last) << f.term;
    bool title = false;
    for (const auto& c : commands) title = title || c.find("TABLE SPREADSHEET") != std::string::npos;
    EXPECT_TRUE(title) << f.term;
  }
}

}  // namespace
}  // namespace dorva
