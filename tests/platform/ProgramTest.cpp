// The gulpreef program: flags, input scripts, dumps.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "RuntimeComponents.hpp"
#include "platform/App.hpp"
#include "platform/input/InputScript.hpp"
#include "support/Harness.hpp"

namespace gr::test {
namespace {

// The arguments come in by value because runApp gets writable pointers into these strings, and
// this copy keeps them alive until it returns. The program name goes in front as argv[0], so flags
// start at index 1 as they would from a shell.
int run(std::vector<std::string> args) {
    args.insert(args.begin(), "gulpreef");
    // Collected after the insert above, which may move the strings and would leave earlier
    // pointers dangling.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    // Ends argv with a null, as main's argv does. The count passed on is args.size(), so the null
    // is not counted.
    argv.push_back(nullptr);
    return runApp(int(args.size()), argv.data());
}

// A file that is missing, empty or malformed makes parse throw, which gtest reports as a failure
// of the calling test.
nlohmann::json readJson(const std::string& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

// Returns the first match, or null. The pointer reaches into dump, so dump must outlive it.
// Objects need "path" and "components" and components need "@type", because operator[] on a const
// json cannot add a missing key.
const nlohmann::json* component(const nlohmann::json& dump, const std::string& path, const std::string& type) {
    for (auto& o : dump["objects"])
        if (o["path"] == path)
            for (auto& c : o["components"])
                if (c["@type"] == type) return &c;
    return nullptr;
}

// Runs the same scene twice, first without and then with the script, so the presses counted in the
// second dump can only come from the script.
TEST(Program, InputScriptPressesObjectsAndTheDumpShowsIt) {
    TempDir dir;
    // The stream is a temporary: it is closed, and the file complete, at the end of this
    // statement, before the program opens it.
    std::ofstream(dir.file("input.txt")) << "# two presses on the right, one on the left\n"
                                            "0.10 tap 900 300\n"
                                            "0.20 tap 100 300\n"
                                            "0.30 drag 1000 100 1100 600 0.2\n"
                                            "0.70 key Escape   # pauses the clock\n";
    int code = run({"--headless", "--assets", GULPREEF_TEST_DATA, "--scene", "runtime/Press", "--seconds", "1",
                    "--data-dir", dir.path(), "--dump", dir.file("dump.json")});
    ASSERT_EQ(code, 0);
    // No input file given: nothing pressed.
    auto quiet = readJson(dir.file("dump.json"));
    EXPECT_EQ((*component(quiet, "Right", "Pressable"))["presses"], 0);

    code = run({"--headless", "--assets", GULPREEF_TEST_DATA, "--scene", "runtime/Press", "--seconds", "1",
                "--data-dir", dir.path(), "--input", dir.file("input.txt"), "--dump", dir.file("dump.json")});
    ASSERT_EQ(code, 0);
    auto dump = readJson(dir.file("dump.json"));
    EXPECT_EQ(dump["scene"], "runtime/Press");
    // The tap at x 900 and the start of the drag at x 1000 both land on Right; the tap at x 100 is
    // the one for Left.
    EXPECT_EQ((*component(dump, "Right", "Pressable"))["presses"], 2);
    EXPECT_EQ((*component(dump, "Left", "Pressable"))["presses"], 1);
    EXPECT_EQ((*component(dump, "Pause", "KeyPause"))["toggles"], 1);
    // The run lasts 1 second, but Escape comes at 0.70; the limit leaves 0.05 for the frame in
    // which the key takes effect.
    EXPECT_LT(dump["time"].get<double>(), 0.75);  // the clock stopped at the key press
    auto& right = *std::find_if(dump["objects"].begin(), dump["objects"].end(),
                                [](auto& o) { return o["path"] == "Right"; });
    EXPECT_EQ(right["active"], true);
    EXPECT_EQ(right["position"].size(), 3u);
}

// Starts the built binary through the shell instead of calling run(), so what is checked is the
// exit code a user's script would see.
TEST(Program, BadFlagsGetUsageAndANonZeroExit) {
    struct Case {
        std::vector<std::string> args;
        int code;
    };
    // In order: an unknown flag, a flag without its value, a value that is no number, a fraction
    // where whole frames are counted, a size without its second half, a size of zero, and an input
    // file that cannot be opened.
    for (const Case& c : std::vector<Case>{{{"--bogus"}, 2},
                                           {{"--seconds"}, 2},
                                           {{"--seconds", "abc"}, 2},
                                           {{"--frames", "2.5"}, 2},
                                           {{"--size", "100"}, 2},
                                           {{"--size", "0x0"}, 2},
                                           {{"--headless", "--input", "/no/such/file"}, 2},
                                           {{"--help"}, 0}}) {
        std::string cmd = std::string(GULPREEF_BINARY);
        // The quotes keep each argument one shell word; an argument holding a single quote itself
        // would break the command.
        for (auto& a : c.args) cmd += " '" + a + "'";
        cmd += " >/dev/null 2>&1";
        int status = std::system(cmd.c_str());
        // std::system returns a wait status, not the exit code: on Linux an exit with 2 comes back
        // as 512, and WEXITSTATUS takes the 2 out.
        EXPECT_EQ(WEXITSTATUS(status), c.code) << cmd;
    }
}

TEST(Program, WindowedWithoutADisplaySaysSoInOneLine) {
    // env changes the variables for the child alone, so the other tests keep theirs. The 2>&1 is
    // needed because popen reads standard output and the message may go to standard error.
    std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER= " + std::string(GULPREEF_BINARY) +
                      " --frames 1 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[512];
    while (fgets(buf, sizeof buf, p)) out += buf;
    // pclose waits for the child to end and returns the same kind of status as std::system.
    int status = pclose(p);
    EXPECT_NE(WEXITSTATUS(status), 0);
    // The message has to name the flag that lets the program run without a display.
    EXPECT_NE(out.find("--headless"), std::string::npos) << out;
}

TEST(InputScript, ParsesTheDocumentedCommandsAndRejectsBadLines) {
    InputScript ok;
    std::string err;
    // Besides the commands this covers a comment line, a blank line and two steps with the same
    // time.
    EXPECT_TRUE(ok.parse("0 down 1 2\n0.1 move 3 4\n0.2 up\n# note\n\n1 key Escape\n1 keydown A\n2 keyup A\n"
                         "3 tilt 0.5 0 -0.8\n3 axis Horizontal -1\n4 finger 1 down 5 5\n5 drag 0 0 10 10 0.1\n9 quit\n",
                         err))
        << err;
    EXPECT_FALSE(ok.steps().empty());
    // A missing time, an unknown command, too few numbers, too many, a time that is no number, and
    // an unknown finger action.
    for (const char* bad : {"down 1 2", "0.5 hop 1 2", "0.5 down 1", "0.5 tap 1 2 3", "x tap 1 2", "1 finger 1 wave 2 2"}) {
        // A new script for each line, so nothing parsed earlier can affect the result.
        InputScript s;
        EXPECT_FALSE(s.parse(bad, err)) << bad;
        EXPECT_NE(err.find("1:"), std::string::npos) << err;
    }
}

}  // namespace
}  // namespace gr::test
