// A save that cannot be written (here: a file size limit, as a full disk) is told to the player
// once, on a tip naming the reason, tried again every second, and lands once there is room again.

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <string>

#include "engine/log/Log.h"
#include "engine/ui/Label.h"
#include "game/data/DataMgr.h"
#include "tests/engine/storage/ChildProcess.h"
#include "tests/engine/storage/TempDir.h"
#include "tests/game/ui/screens/MenuBed.h"

namespace FrameWork {
namespace {

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// In a child of its own: the file size limit is the process's.
TEST(SaveFaultTest, AFullDiskIsToldOnceOnATipAndTheSaveLandsOnceThereIsRoomAgain) {
    TempDir dir;
    const ChildResult child = RunInChild([&]() -> std::string {
        eng::log::SetQuiet(true);
        eng::log::Capture capture;
        MenuBed bed(dir.path());
        rlimit room{};
        getrlimit(RLIMIT_FSIZE, &room);
        std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG
        const rlimit full{0, room.rlim_max};
        setrlimit(RLIMIT_FSIZE, &full);

        MySkillInfo skill = DataMgr::Instance().GetSkillData().getSkillInfo(1001);
        skill.curAtk += 1;
        DataMgr::Instance().GetSkillData().saveSkillInfo(1001, skill);
        bed.RunFor(3.5);  // the end of the frame's save and three retries fail
        const std::string failing = capture.text();
        eng::Transform* tip = bed.Find("UITipsPanel/UITipsPanel/TipPanel/Yingying_1/Tips_2");
        const std::string told = tip ? tip->gameObject().GetComponent<eng::Label>()->text : "(no tip)";

        setrlimit(RLIMIT_FSIZE, &room);
        bed.RunFor(1.5);
        std::string report;
        if (Count(failing, "failed: ") != 1) report += "the failure was logged " + std::to_string(Count(failing, "failed: ")) + " times\n";
        // A size limit fails the write without the system's reason that a full disk gives (which
        // reads "the disk is full"): the tip names what is known.
        if (told.rfind("Progress cannot be saved: ", 0) != 0 || told.find("cannot write") == std::string::npos ||
            !told.ends_with(". The game keeps trying."))
            report += "the tip said: " + told + "\n";
        if (!capture.Contains("saving works again")) report += "no save landed once there was room\n";
        const std::string saved = bed.prefs().GetString("SkillDic.json");
        if (saved.find("\"curAtk\":" + std::to_string(static_cast<int>(skill.curAtk))) == std::string::npos)
            report += "the store holds: " + saved + "\n";
        return report;
    });
    ASSERT_EQ(child.status, 0);
    EXPECT_EQ(child.report, "");
}

}  // namespace
}  // namespace FrameWork
