// Bad data and bad input end with a clear error, never a crash, a hang or a file
// read from outside the asset folders.
#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/App.hpp"
#include "platform/AssetPath.hpp"
#include "platform/i18n/TranslationFile.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/InputScript.hpp"
#include "platform/Registry.hpp"
#include "platform/render/ParticleEffect.hpp"
#include "platform/render/SoftRaster.hpp"
#include "platform/SceneLoader.hpp"
#include "support/Harness.hpp"

namespace gr::test {
namespace {

namespace fs = std::filesystem;

// code stays -1 when the child could not be started, a value that no test here expects.
struct Result {
    int code = -1;
    std::string out;  // stdout and stderr
};

// Builds one shell command and blocks until the program's output ends. The single quotes keep
// spaces and empty arguments intact, so an empty flag value still arrives as an argument of its
// own; an argument must not itself contain a single quote.
Result runBinary(const std::vector<std::string>& args) {
    std::string cmd = std::string(GULPREEF_BINARY);
    for (auto& a : args) cmd += " '" + a + "'";
    // popen pipes stdout alone, so stderr is joined to it here; otherwise the error messages the
    // tests search for would be missing from out.
    cmd += " 2>&1";
    Result r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    // The output is read to its end before pclose, which closes the pipe first and could cut off a
    // program that is still writing.
    char buf[4096];
    while (std::size_t n = fread(buf, 1, sizeof buf, p)) r.out.append(buf, n);
    int status = pclose(p);
    // Death by a signal becomes 128 plus its number, as shells report it: SIGSEGV, 11, gives 139.
    // A crash therefore never looks like the codes 0, 1 or 2 that the tests expect.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return r;
}

// The stream creates no folders, so the parents are made first. It is a temporary that closes at
// the end of its statement, so the text is in the file before the caller goes on.
void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// n must not be negative: the cast would turn it into a huge size for reserve.
std::string repeat(const std::string& s, int n) {
    std::string out;
    out.reserve(s.size() * std::size_t(n));
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// Matches a part of a line, so tests can leave out the path or prefix in front of a message. An
// empty list gives false.
bool anyContains(const std::vector<std::string>& lines, const std::string& text) {
    for (auto& l : lines)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (auto& l : lines) s += l + "\n";
    return s;
}

// ------------------------------------------------------------------ flags

TEST(DataBounds, BadFlagValuesEndWithAClearErrorAndNoCrash) {
    TempDir dir;
    // An existing folder, given later as the --input path: it can be found, but it is no script.
    fs::create_directories(dir.file("folder"));
    // A complete one-frame run without a window. Cases built on it have valid flags apart from the
    // one under test, so the failure can be traced to that flag.
    const std::string scene[] = {"--headless", "--frames", "1", "--assets", GULPREEF_TEST_DATA, "--scene",
                                 "runtime/Empty", "--data-dir", dir.path()};
    auto withScene = [&](std::vector<std::string> extra) {
        std::vector<std::string> a(std::begin(scene), std::end(scene));
        a.insert(a.end(), extra.begin(), extra.end());
        return a;
    };
    // In the table, code 2 goes with a flag value that is refused, and code 1 with accepted flags
    // whose run then fails, such as an output that cannot be written or an unknown scene.
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string message;
    };
    // 4294967295 is the largest 32-bit unsigned number, so the first case is one past the limit.
    // Opening /dev/full works but writing to it fails with "no space left", so those cases pass
    // only if the result of the write is checked, not just that of the open.
    const std::vector<Case> cases = {
        {{"--seed", "4294967296"}, 2, "--seed: \"4294967296\" is more than 4294967295"},
        {{"--seed", "1e10"}, 2, "--seed: \"1e10\" is more than"},
        {{"--seed", "inf"}, 2, "--seed: \"inf\" is not a non-negative whole number"},
        {{"--seed", "nan"}, 2, "--seed: \"nan\" is not"},
        {{"--seed", "1.5"}, 2, "--seed: \"1.5\" is not a whole number"},
        {{"--frames", "1e19"}, 2, "--frames: \"1e19\" is more than"},
        {{"--frames", "inf"}, 2, "--frames: \"inf\" is not"},
        {{"--seconds", "inf"}, 2, "--seconds: \"inf\" is not"},
        {{"--seconds", "1e300"}, 2, "--seconds: \"1e300\" is more than"},
        {{"--seconds", "-1"}, 2, "--seconds: \"-1\" is not"},
        {{"--scene", ""}, 2, "--scene needs a value, not an empty text"},
        {{"--screenshot", ""}, 2, "--screenshot needs a value"},
        {{"--dump", ""}, 2, "--dump needs a value"},
        {{"--input", ""}, 2, "--input needs a value"},
        {{"--data-dir", ""}, 2, "--data-dir needs a value"},
        {withScene({"--input", dir.file("folder")}), 2, "is a folder, not a script"},
        {withScene({"--screenshot", "/dev/full"}), 1, "cannot write"},
        {withScene({"--dump", "/dev/full"}), 1, "--dump: cannot write /dev/full"},
        {{"--headless", "--frames", "1", "--data-dir", dir.path(), "--scene", "NoSuchScene"}, 1,
         "no scene \"NoSuchScene\"; the known scenes are:\n  FirstRun\n  Begin"},
    };
    for (const Case& c : cases) {
        Result r = runBinary(c.args);
        std::string args;
        for (auto& a : c.args) args += " '" + a + "'";
        EXPECT_EQ(r.code, c.code) << args << "\n" << r.out;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << args << "\n" << r.out;
        // The undefined-behaviour sanitizer prints "runtime error" and by default lets the program
        // go on, so the exit code alone could still look right. This check and the next one have
        // an effect in builds with sanitizers.
        EXPECT_EQ(r.out.find("runtime error"), std::string::npos) << args << "\n" << r.out;
        EXPECT_EQ(r.out.find("Sanitizer"), std::string::npos) << args << "\n" << r.out;
    }
}

// The counterpart of the refusals above: both limits are inclusive, so the largest value itself
// must parse and arrive unchanged.
TEST(DataBounds, LargestAcceptedFlagValuesStillParse) {
    AppOptions o;
    std::string err;
    // Named strings, because argv below points into their buffers and they must outlive the call
    // to parseOptions.
    std::string seed = "4294967295", frames = std::to_string(kMaxRunFrames);
    std::vector<char*> argv = {const_cast<char*>("gulpreef"), const_cast<char*>("--seed"), seed.data(),
                               const_cast<char*>("--frames"), frames.data()};
    ASSERT_TRUE(parseOptions(int(argv.size()), argv.data(), o, err)) << err;
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_EQ(*o.frames, kMaxRunFrames);
}

// ------------------------------------------------------------------ scene data

// A throw-away asset root with one scene, checked as --check-data checks it.
struct CheckRoot {
    // Declared before root, whose initialiser calls dir.path(): members are initialised in the
    // order of their declaration.
    TempDir dir;
    fs::path root = fs::path(dir.path()) / "assets";

    // Writes a scene list that names just S, then S itself, and returns the errors of the whole
    // check. Files that a test has put under root beforehand are checked in the same pass.
    std::vector<std::string> check(const std::string& sceneText) {
        write(root / "scenes" / "build.json", R"({"scenes": ["S"]})");
        write(root / "scenes" / "S.json", sceneText);
        Diagnostics diag;
        diag.echoToLog = false;
        SceneLoader::checkAll({root.string()}, GULPREEF_GENERATED_DIR, diag);
        return diag.errors;
    }
};

// Each level adds two JSON levels, an object and its children array: depth 2 gives {"name": "n",
// "children": [{"name": "n", "children": [{}]}]}, five levels in all. Loops instead of recursion
// let the test build very deep text without straining its own stack.
std::string nestedObject(int depth) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += R"({"name": "n", "children": [)";
    s += "{}";
    for (int i = 0; i < depth; ++i) s += "]}";
    return s;
}
// Adds two more JSON levels around the tree, the outer object and its objects array.
std::string objectsNested(int depth) { return R"({"objects": [)" + nestedObject(depth) + "]}"; }

// value is pasted in as raw JSON, so a test can pass numbers too large for the field's type or
// deeply nested arrays. A text value has to bring its own quotes.
std::string component(const std::string& type, const std::string& field, const std::string& value) {
    return R"({"objects": [{"name": "O", "components": [{"type": ")" + type + R"(", ")" + field + "\": " + value +
           "}]}]}";
}

TEST(DataBounds, DeepOrHugeSceneDataIsAnErrorNotACrash) {
    struct Case {
        const char* what;
        std::string scene;
        std::string message;
    };
    // Two limits are told apart here. With the object limit of 40 that the message names, 45
    // nested objects make 2 * 45 + 3 = 93 JSON levels: under the JSON limit of 100, so the object
    // limit has to catch them. The number 1e300 fits a double but not a float, whose largest value
    // is about 3.4e38. The wide array has 50,000 items from repeat and one more at its end, hence
    // 50001.
    const std::vector<Case> cases = {
        {"an object tree 10,000 deep", objectsNested(10000), "nested deeper than 100 levels"},
        {"a field value in 100,000 arrays",
         component("SpriteRenderer", "sortingOrder", repeat("[", 100000) + repeat("]", 100000)),
         "nested deeper than 100 levels"},
        {"a tree deeper than the object limit but within the JSON one", objectsNested(kMaxObjectDepth + 5),
         "objects nested deeper than 40 levels"},
        {"2^64 - 1 in an integer field", component("AddFishLevel4", "numberFish1", "18446744073709551615"),
         "AddFishLevel4.numberFish1: expected an integer, found 18446744073709551615"},
        {"1e30 in an integer field", component("SpriteRenderer", "sortingOrder", "1e30"),
         "SpriteRenderer.sortingOrder: expected an integer, found 1e+30"},
        {"1e300 in a number field", component("AudioSource", "volume", "1e300"),
         "AudioSource.volume: expected a number, found 1e+300"},
        {"1e300 in a position", R"({"objects": [{"name": "O", "position": [0, 1e300, 0]}]})",
         "position: expected a 3-vector"},
        {"a long wrong value", component("SpriteRenderer", "flipX", "\"" + std::string(100000, 'x') + "\""),
         "SpriteRenderer.flipX: expected a boolean, found \"xxxx"},
        {"a wide wrong value", component("SpriteRenderer", "flipX", std::string("[").append(repeat("1,", 50000)).append("1]")),
         "expected a boolean, found an array of 50001 items"},
    };
    for (const Case& c : cases) {
        // A new root for each case, so neither files nor errors carry over from the one before.
        CheckRoot r;
        std::vector<std::string> errors = r.check(c.scene);
        EXPECT_TRUE(anyContains(errors, c.message)) << c.what << ":\n" << joined(errors);
        // The error must shorten the value it quotes: the text of 100,000 letters would otherwise
        // fill the line.
        for (auto& e : errors) EXPECT_LT(e.size(), 1000u) << c.what << ": an error line of " << e.size() << " bytes";
    }
}

TEST(DataBounds, DeepTemplatesAndBadParticleOverridesInTemplatesAreReported) {
    CheckRoot r;
    // 300 levels make 601 JSON levels, far above the limit of 100.
    write(r.root / "resources" / "Deep.json", nestedObject(300));
    write(r.root / "resources" / "Sparks.json",
          R"({"components": [{"type": "ParticleSystem", "overrides": {"startColor": "#nothex"}}]})");
    // The scene is empty and refers to neither template, so both errors can come only from the
    // check going through the resources folder by itself.
    std::vector<std::string> errors = r.check(R"({"objects": []})");
    EXPECT_TRUE(anyContains(errors, "Deep.json: nested deeper than 100 levels")) << joined(errors);
    EXPECT_TRUE(anyContains(errors, "Sparks.json: Sparks: ParticleSystem: \"startColor\"")) << joined(errors);
}

// ------------------------------------------------------------------ names that leave the assets

TEST(DataBounds, NamesLeavingTheAssetFoldersAreReportedAndNeverOpened) {
    CheckRoot r;
    // A sibling of the assets folder: from assets/sprites, "../../outside/x" climbs to assets,
    // then to the temporary folder, and comes down in outside.
    fs::path outside = fs::path(r.dir.path()) / "outside";
    // The targets really exist, so a name that is wrongly followed would open a file and show up
    // in the watch instead of just failing as not found.
    for (const char* f : {"x.json", "x.svg", "x.wav"}) write(outside / f, "{}");
    fs::create_directories(r.root / "sprites");
    // These names contain no "..", so looking at the text of the name cannot reveal them; the
    // target of the link has to be resolved.
    fs::create_symlink(outside / "x.svg", r.root / "sprites" / "link.svg");
    fs::create_directories(r.root / "particles");
    fs::create_symlink(outside / "x.json", r.root / "particles" / "linked.json");

    // Without IN_NONBLOCK the read further down would wait forever in the good case, where no
    // event ever arrives.
    int watch = inotify_init1(IN_NONBLOCK);
    ASSERT_GE(watch, 0);
    // Added after the files and links are made, so the test's own opens are not counted. Watching
    // the folder reports opens of the folder itself and of the files in it.
    ASSERT_GE(inotify_add_watch(watch, outside.c_str(), IN_OPEN), 0);

    const std::string up = "../../outside/x", abs = (outside / "x").string();
    // One scene holds a bad name for each kind of reference, so a single check shows that one
    // error does not keep the others from being reported.
    std::string scene = R"({"base": ")" + up + R"(", "objects": [
        {"name": "T", "template": ")" + up + R"("},
        {"name": "O", "components": [
            {"type": "SpriteRenderer", "sprite": ")" + up + R"(", "material": ")" + up + R"("},
            {"type": "Animator", "controller": ")" + up + R"("},
            {"type": "AudioSource", "clip": ")" + up + R"("},
            {"type": "ParticleSystem", "effect": ")" + up + R"("}]},
        {"name": "A", "components": [{"type": "SpriteRenderer", "sprite": ")" + abs + R"("}]},
        {"name": "L", "components": [{"type": "SpriteRenderer", "sprite": "link"},
                                     {"type": "ParticleSystem", "effect": "linked"}]}]})";
    std::vector<std::string> errors = r.check(scene);

    // Both texts must stand on the same error line, which ties the reason to the field it belongs
    // to.
    struct Expect {
        const char* field;
        const char* message;
    };
    for (const Expect& e : std::initializer_list<Expect>{
             {": base: ", "leaves its folder scenes/"},
             {"T: template: ", "leaves its folder resources/"},
             {"O: SpriteRenderer.sprite: ", "leaves its folder sprites/"},
             {"O: SpriteRenderer.material: ", "leaves its folder materials/"},
             {"O: Animator.controller: ", "leaves its folder animations/"},
             {"O: AudioSource.clip: ", "leaves its folder audio/"},
             {"O: ParticleSystem.effect: ", "leaves its folder particles/"},
             {"A: SpriteRenderer.sprite: ", "is an absolute path"},
             {"L: SpriteRenderer.sprite: ", "links outside its asset folder"},
             {"L: ParticleSystem.effect: ", "links outside its asset folder"},
             {"linked.json", "links outside its asset folder"},
         }) {
        bool found = false;
        for (auto& line : errors)
            found = found || (line.find(e.field) != std::string::npos && line.find(e.message) != std::string::npos);
        EXPECT_TRUE(found) << e.field << " ... " << e.message << "\n" << joined(errors);
    }

    char buf[4096];
    // One read is enough: a single event already fails the test. With nothing to report, read
    // returns -1 and n stays below zero.
    ssize_t n = read(watch, buf, sizeof buf);
    close(watch);
    std::string opened;
    // Events vary in length: a fixed header followed by ev->len bytes of name. A length of 0 means
    // that the folder itself was opened, so there is no name to print.
    for (ssize_t i = 0; n > 0 && i < n;) {
        auto* ev = reinterpret_cast<inotify_event*>(buf + i);
        opened += std::string(ev->len ? ev->name : "(folder)") + " ";
        i += ssize_t(sizeof(inotify_event) + ev->len);
    }
    EXPECT_LE(n, 0) << "opened outside the assets: " << opened;
}

// What counts is where the name ends up, not whether it contains "..": "a/../b.svg" comes back to
// b.svg inside the folder, while "a/../../b.svg" ends one level above it. "a/.." is refused too,
// as it names the folder and not a file in it.
TEST(DataBounds, AssetNamesStayInTheirFolder) {
    struct Case {
        const char* name;
        bool ok;
    };
    for (const Case& c : std::initializer_list<Case>{{"fish/clown.svg", true},
                                                    {"a/../b.svg", true},
                                                    {"./b.svg", true},
                                                    {"../b.svg", false},
                                                    {"a/../../b.svg", false},
                                                    {"/etc/passwd", false},
                                                    {"", false},
                                                    {"a/..", false}})
        EXPECT_EQ(assetNameProblem("sprites", c.name).empty(), c.ok) << c.name << ": " << assetNameProblem("sprites", c.name);
    // The explicit length of 3 keeps the null byte in the string; built from the plain literal it
    // would end after "a" and be an ordinary name.
    EXPECT_FALSE(assetNameProblem("sprites", std::string("a\0b", 3)).empty());
}

// ------------------------------------------------------------------ input scripts

TEST(DataBounds, BadInputScriptLinesNameTheirLine) {
    struct Case {
        std::string script;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"0 tap 1 1\n1e30 tap 1 1", "2: time 1e30 is outside 0 to 10000000 seconds"},
        {"inf tap 1 1", "1: expected a time in seconds first, found \"inf\""},
        {"0 tap nan 1", "1: tap: \"nan\" is not a finite number"},
        {"0 tap 1e400 1", "1: tap: \"1e400\" is not a finite number"},
        {"0 drag 0 0 1 1 -1", "1: drag: the seconds must not be negative"},
        {"0 drag 0 0 1 1 1e30", "1: drag: 1e30 is out of range"},
        {"9999999 drag 0 0 1 1 5", "1: drag: the drag ends after 10000000 s"},
        {"\n\n0 key Nope", "3: key: unknown key \"Nope\""},
        {"0 key Left Shift", "1: key: unexpected \"Shift\""},
        {"0 keydown \"Left Shift", "1: keydown: a quoted name has no closing quote"},
        {"0 axis Sideways 0.5", "1: axis: unknown axis \"Sideways\""},
        {"0 axis Horizontal 1.5", "1: axis: value 1.5 is outside -1 to 1"},
        {"0 axis Vertical -inf", "1: axis: \"-inf\" is not a finite number"},
        {"0 finger -1 down 1 1", "1: finger: expected a finger id"},
        {"0 tilt 1 1", "1: tilt: expected x y z"},
    };
    for (const Case& c : cases) {
        InputScript s;
        std::string err;
        EXPECT_FALSE(s.parse(c.script, err)) << c.script;
        EXPECT_NE(err.find(c.message), std::string::npos) << c.script << "\n  -> " << err;
    }
}

// The quotes hold a name with a space together, and the text after # is dropped. The names are
// also brought to one form: "AC Back" arrives as Escape and "a" as "A".
TEST(DataBounds, QuotedKeyNamesReachInputAsAKeyboardNamesThem) {
    InputScript s;
    std::string err;
    ASSERT_TRUE(s.parse("0 keydown \"Left Shift\"  # held\n0 key \"AC Back\"\n0 key a\n", err)) << err;
    std::vector<std::string> keys;
    // Keeps the presses alone, so the result does not depend on which other events a key line
    // produces.
    for (auto& st : s.steps())
        if (st.event.kind == Input::Kind::KeyDown) keys.push_back(st.event.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"Left Shift", "Escape", "A"}));
}

TEST(DataBounds, ALongDragIsOneStepAndMovesFrameByFrame) {
    InputScript s;
    std::string err;
    ASSERT_TRUE(s.parse("0 drag 0 0 100 100 1000000\n", err)) << err;
    EXPECT_EQ(s.steps().size(), 1u);  // not a step per frame of the drag
    // The release comes one frame of 1/60 s after the drag has reached its end.
    EXPECT_NEAR(s.endTime(), 1000000 + 1.0 / 60, 1e-6);

    // A short one: pressed, moved each frame towards the end, released a frame after it.
    InputScript d;
    ASSERT_TRUE(d.parse("0 drag 0 700 100 600 0.5\n", err)) << err;
    Harness h;
    Input& in = h.world().input;
    in.setScreenSize({1280, 720});
    std::vector<Vec2> moves;
    bool released = false;
    // The drag ends at frame 30 and the release is due at frame 31, so 40 leaves some room and
    // still ends the loop if no release comes.
    for (int f = 0; f <= 40 && !released; ++f) {
        // Fed before beginFrame, so that the pointer state read below already includes the events
        // due at this frame's time.
        d.feed(f / 60.0, in);
        in.beginFrame();
        if (in.pointerUp()) released = true;
        else if (in.pointerHeld()) moves.push_back(in.pointerPosition());
    }
    ASSERT_TRUE(released);
    ASSERT_GE(moves.size(), 30u);
    EXPECT_NEAR(moves.front().x, 0, 0.01);
    EXPECT_NEAR(moves[15].x, 50, 0.01);  // halfway at 0.25 s
    // Script positions count y from the top and the pointer position counts it from the bottom:
    // halfway from 700 to 600 is 650, which becomes 70 on a screen 720 high.
    EXPECT_NEAR(moves[15].y, 720 - 650, 0.01);
    EXPECT_NEAR(moves.back().x, 100, 0.01);
    EXPECT_TRUE(d.done());
}

TEST(DataBounds, AHeadlessScriptRunLastsUntilItsLastEvent) {
    TempDir dir;
    // The run gets neither --frames nor --seconds, so its length has to come from this one event.
    write(dir.file("late.txt"), "7.5 tap 10 10\n");
    Result r = runBinary({"--headless", "--assets", GULPREEF_TEST_DATA, "--scene", "runtime/Empty", "--data-dir",
                          dir.path(), "--input", dir.file("late.txt"), "--dump", dir.file("dump.json")});
    ASSERT_EQ(r.code, 0) << r.out;
    std::ifstream in(dir.file("dump.json"));
    nlohmann::json dump = nlohmann::json::parse(in);
    EXPECT_GE(dump["time"].get<double>(), 7.5);
    // The margin of 0.1 s allows about six frames of 1/60 s after the event, so a run that goes on
    // much longer fails as well.
    EXPECT_LT(dump["time"].get<double>(), 7.6);
}

// ------------------------------------------------------------------ dump

TEST(DataBounds, DumpKeepsTheClassWhereNoFieldCanOverwriteIt) {
    Harness h;
    GameObject* o = h.world().createObject("P", nullptr, /*asTemplate=*/true);  // never runs
    const ComponentType* t = ComponentRegistry::find("MenuPause");
    ASSERT_NE(t, nullptr);
    Component* c = o->addComponentPtr(t->create());
    nlohmann::json j = SceneLoader::dumpComponent(*c);
    // The class name has a key of its own because MenuPause has a numeric field called type; under
    // a shared key one of the two would replace the other.
    EXPECT_EQ(j["@type"], "MenuPause");
    EXPECT_TRUE(j["type"].is_number());  // the component's own field
}

// ------------------------------------------------------------------ translations

TEST(DataBounds, TranslationsKeepFileOrderAndSkipWhatIsNotText) {
    std::istringstream in(R"({"b": "1", "a": "2", "n": 5, "deep": {"x": ["y"]}, "b": "3", "c": "4"})");
    auto t = readTranslationTable(in, "t.json");
    ASSERT_TRUE(t);
    // "b" before "a" shows the order of the file, as an ordinary nlohmann::json object would sort
    // its keys. The number and the nested object leave no key behind.
    EXPECT_EQ(t->keys, (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(t->texts.at("b"), "3");  // a repeated key: the last text, in the first place
    // A wrong type at the top level, text cut short, empty input and text after the closing brace
    // must each give no table, not a partial one.
    for (const char* bad : {"[]", "\"text\"", "{\"a\": ", "", "{\"a\": \"1\"} x"}) {
        std::istringstream b(bad);
        EXPECT_FALSE(readTranslationTable(b, "t.json")) << bad;
    }
    // A value that is skipped anyway must not use up the stack, however deep it is, and the entry
    // after it must still be read.
    std::istringstream deep("{\"a\": " + repeat("[", 200000) + repeat("]", 200000) + ", \"b\": \"ok\"}");
    auto d = readTranslationTable(deep, "t.json");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->keys, (std::vector<std::string>{"b"}));
}

// ------------------------------------------------------------------ particles and the rasteriser

TEST(DataBounds, ParticleCurvesHaveABoundedSize) {
    nlohmann::json keys = nlohmann::json::array();
    // The loop includes its limit, so it makes one key more than allowed: 257 where the message
    // names 256, with times from 0 to 1.
    for (std::size_t i = 0; i <= kMaxCurveKeys; ++i) keys.push_back({double(i) / kMaxCurveKeys, 1.0});
    for (const char* key : {"sizeOverLife", "speedOverLife"}) {
        ParticleEffect fx;
        std::string err;
        EXPECT_FALSE(parseParticleEffect({{key, keys}}, fx, err)) << key;
        EXPECT_NE(err.find("at most 256"), std::string::npos) << err;
        nlohmann::json fewer = keys;
        // Without the last key the curve has exactly the allowed number, which shows that the
        // limit is inclusive.
        fewer.erase(fewer.size() - 1);
        EXPECT_TRUE(parseParticleEffect({{key, fewer}}, fx, err)) << err;
    }
}

RasterVertex vtx(float x, float y, float u, float v) {
    RasterVertex p;
    p.x = x, p.y = y, p.u = u, p.v = v;
    return p;
}

TEST(DataBounds, HugeOrBrokenTransformsAreClampedByTheRasteriser) {
    // Exactly the size of the target, so a write past its edge leaves the vector, where an address
    // sanitizer can notice it.
    std::vector<std::uint32_t> px(64 * 64, 0);
    SoftRaster r;
    // The last argument is the length of a row in bytes: 64 pixels of 4 bytes.
    r.setTarget(px.data(), 64, 64, 64 * 4);
    SoftImage img;
    img.w = img.h = 2;
    img.px.assign(4, 0xFFFFFFFFu);
    // 1e30 and its double are finite floats but far outside the range of int, where an unclamped
    // conversion would be undefined behaviour. Comparisons with nan are false, so a simple range
    // test can let it through.
    const float big = 1e30f, nan = std::nanf("");
    struct Case {
        const char* what;
        RasterVertex a, b, c;
    };
    for (const Case& c : std::initializer_list<Case>{
             {"covering everything", vtx(-big, -big, 0, 0), vtx(big, -big, 1, 0), vtx(-big, big, 0, 1)},
             {"far off screen", vtx(big, big, 0, 0), vtx(big * 2, big, 1, 0), vtx(big, big * 2, 0, 1)},
             {"a sliver", vtx(0, 0, 0, 0), vtx(64, 0.001f, 1000, 0), vtx(0, 64, 0, 1000)},
             {"not a number", vtx(nan, 0, 0, 0), vtx(64, 0, 1, 0), vtx(0, nan, 0, 1)}}) {
        // Three routes are tried with each shape: a textured quad, a half-transparent quad without
        // an image, and a textured triangle.
        r.quad(&img, c.a, c.b, c.c, {1, 1, 1, 1}, {});
        r.quad(nullptr, c.a, c.b, c.c, {1, 0, 0, 0.5f}, {});
        r.triangle(&img, c.a, c.b, c.c, {});
        // Records no check of its own: for most shapes, coming back from the three calls is the
        // result that counts.
        SUCCEED() << c.what;
    }
    // The middle pixel, x = 32 and y = 32, lies beyond the diagonal of the covering triangle, so
    // it takes the quad with its implied fourth corner to reach it.
    EXPECT_NE(px[32 * 64 + 32], 0u);  // the covering quad filled the target
}

}  // namespace
}  // namespace gr::test
