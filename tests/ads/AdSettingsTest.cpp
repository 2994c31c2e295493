// The settings of the simulated networks: the flag and the file.
#include <fstream>

#include "AdsFixture.hpp"

namespace gr::test {
namespace {

// Runs accepted and refused flags through parseFlag, then checks that a mixed flag sets just the
// named fields.
TEST(AdSettings, FlagEntriesAreAppliedOrRefusedWithAReason) {
    struct Case {
        const char* flag;
        bool ok;
        const char* errorPart;
    };
    // Refusals cover a value out of range, a non-number, a zero length, an unknown fault, an
    // unknown key and an entry without an equals sign.
    for (Case c : {Case{"fill=0", true, ""}, Case{"fill=0.5,latency=2,length=3", true, ""},
                   Case{"fail=load+show+early+repeat+late+init", true, ""}, Case{"fill=1.5", false, "fill"},
                   Case{"fill=abc", false, "abc"}, Case{"length=0", false, "length"}, Case{"fail=sometimes", false, "sometimes"},
                   Case{"speed=3", false, "speed"}, Case{"fill", false, "key=value"}}) {
        ads::AdSettings s;
        std::string error;
        EXPECT_EQ(ads::AdSettings::parseFlag(c.flag, s, error), c.ok) << c.flag;
        // An empty errorPart is found in any string, so this line tests only the refused cases.
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << c.flag << ": " << error;
        if (!c.ok) {
            EXPECT_EQ(s.fill, 1.0) << "a refused flag leaves the settings as they were: " << c.flag;
        }
    }
    ads::AdSettings s;
    std::string error;
    ASSERT_TRUE(ads::AdSettings::parseFlag("fill=0.25,latency=1.5,fail=show+late", s, error));
    EXPECT_DOUBLE_EQ(s.fill, 0.25);
    EXPECT_DOUBLE_EQ(s.latency, 1.5);
    EXPECT_TRUE(s.failShow && s.lateReward);
    EXPECT_FALSE(s.failLoad || s.closeEarly || s.repeatCallbacks || s.failInit);
}

// The file is applied first and the flag over it: length goes from 9 to 4, while fill 0.5 and the
// load fault stay from the file.
TEST(AdSettings, TheFileInTheDataFolderThenTheFlag) {
    TempDir dir;
    {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // configure reads it.
        std::ofstream(dir.file("ads.json")) << R"({"fill": 0.5, "length": 9, "fail": ["load"]})";
    }
    ads::AdSettings saved = ads::AdSettings::current();
    ads::AdSettings::current() = {};
    ads::AdSettings::configure(dir.path(), "length=4");
    ads::AdSettings got = ads::AdSettings::current();
    // The shared settings go back before the expectations, so other tests do not inherit these
    // values.
    ads::AdSettings::current() = saved;
    EXPECT_DOUBLE_EQ(got.fill, 0.5);
    EXPECT_DOUBLE_EQ(got.length, 4);
    EXPECT_TRUE(got.failLoad);

    // In turn: broken JSON, a string for a number, a string for a list, and an unknown key.
    for (const char* bad : {"{not json", R"({"fill": "all"})", R"({"fail": "load"})", R"({"colour": 1})"}) {
        std::ofstream(dir.file("ads.json")) << bad;
        ads::AdSettings s;
        std::string error;
        EXPECT_FALSE(ads::AdSettings::loadFile(dir.file("ads.json"), s, error)) << bad;
        EXPECT_NE(error.find("ads.json"), std::string::npos) << error;
    }
    ads::AdSettings s;
    std::string error;
    // A missing file counts as success, since the file is optional.
    EXPECT_TRUE(ads::AdSettings::loadFile(dir.file("missing.json"), s, error));
}

}  // namespace
}  // namespace gr::test
