// The generic state machine: registration, entering, transfers and lookups.
#include "support/EngineFixture.h"

#include "engine/core/Log.h"
#include "game/battle/BaseStateMachine.h"
#include "game/battle/BattleState.h"
#include "game/battle/FsmSystem.h"

#include <memory>
#include <string>
#include <vector>

namespace {
// Drives the generic state machine with states that write down which hook ran, so a test can
// compare the exact order of enter, update and exit calls. A recording state appends to a log it
// holds by reference, normally the one inside its own machine. The fixture registers Init and
// ShowWave and leaves End and PlayWave out to serve as unknown ids. Where set-up calls would blur
// the result, the log is cleared first.
class Machine;

class RecordingState : public BaseStateMachine<BattleState, Machine> {
public:
    RecordingState(BattleState id, Machine* m, std::vector<std::string>& log)
        : BaseStateMachine(id, m), log_(log) {}
    void OnEnterState() override { log_.push_back("enter " + EnumName(Id())); }
    void OnUpdateState() override { log_.push_back("update " + EnumName(Id())); }
    void OnExitState() override { log_.push_back("exit " + EnumName(Id())); }

private:
    // Held by reference, so the vector must stay in place for as long as the state is called.
    std::vector<std::string>& log_;
};

class Machine : public FsmSystem<BattleState> {
public:
    std::vector<std::string> log;
    void AddRecording(BattleState id) { Add(std::make_unique<RecordingState>(id, this, log)); }
};
} // namespace

class BattleFsmSystemTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        m.AddRecording(BattleState::Init);
        m.AddRecording(BattleState::ShowWave);
    }
    Machine m;
};

TEST_F(BattleFsmSystemTest, EnableEntersWithoutExitingAndRefusesUnknownIds) {
    EXPECT_FALSE(m.Enable(BattleState::End));
    EXPECT_EQ(m.CurrentState(), nullptr);
    EXPECT_TRUE(m.Enable(BattleState::Init));
    // Enable is called while Init is current, yet the log shows no "exit Init": leaving a state
    // properly takes TransferState.
    EXPECT_TRUE(m.Enable(BattleState::ShowWave));
    EXPECT_EQ(m.log, (std::vector<std::string>{"enter Init", "enter ShowWave"}));
    EXPECT_EQ(m.Id(), BattleState::ShowWave);
}

TEST_F(BattleFsmSystemTest, TransferExitsThenEntersAndIgnoresCurrentAndUnknown) {
    m.Enable(BattleState::Init);
    m.log.clear();
    m.TransferState(BattleState::Init);     // the current state
    m.TransferState(BattleState::PlayWave); // not registered
    EXPECT_TRUE(m.log.empty());
    m.TransferState(BattleState::ShowWave);
    m.Update();
    EXPECT_EQ(m.log, (std::vector<std::string>{"exit Init", "enter ShowWave", "update ShowWave"}));
}

TEST_F(BattleFsmSystemTest, AddIgnoresMissingAndDuplicateStates) {
    std::vector<std::string> other;
    m.Add(nullptr);
    // The duplicate writes to its own vector, which tells the two Init states apart: "enter Init"
    // in m.log and nothing in other proves the first one was kept.
    m.Add(std::make_unique<RecordingState>(BattleState::Init, &m, other));
    m.Enable(BattleState::Init);
    EXPECT_EQ(m.log, (std::vector<std::string>{"enter Init"}));
    EXPECT_TRUE(other.empty());
}

TEST_F(BattleFsmSystemTest, GetStateOfMissingIdLogsAndGivesNothing) {
    LogCapture log;
    EXPECT_NE(m.GetState(BattleState::Init), nullptr);
    EXPECT_EQ(m.GetState(BattleState::End), nullptr);
    EXPECT_EQ(log.Count(LogType::Error), 1u);
    EXPECT_TRUE(log.Contains("not find End in _stateDic"));
}

TEST_F(BattleFsmSystemTest, RemovingTheCurrentStateLeavesNoneToUpdate) {
    m.Enable(BattleState::Init);
    m.Remove(BattleState::Init);
    // Cleared after Remove, so the check covers what Update does without a current state and not
    // what Remove itself may record.
    m.log.clear();
    m.Update();
    EXPECT_TRUE(m.log.empty());
    EXPECT_EQ(m.CurrentState(), nullptr);
    EXPECT_TRUE(m.Enable(BattleState::ShowWave)); // the machine goes on
}
