// The way of the user's keys from the keyboard grab to the focused program:
// at once, or kept back in their order while the engine decides.

#include "platform/typing/key_gate.h"

#include <gtest/gtest.h>

#include <vector>

namespace wl {
namespace {

using namespace std::chrono_literals;

GrabEvent key(std::uint32_t code, std::uint32_t time, bool down = true) {
  GrabEvent event;
  event.key = code;
  event.time = time;
  event.state = down ? 1 : 0;
  return event;
}

GrabEvent modifiers(std::uint32_t depressed) {
  GrabEvent event;
  event.kind = GrabEvent::Kind::modifiers;
  event.depressed = depressed;
  return event;
}

class KeyGateTest : public ::testing::Test {
 protected:
  KeyGate gate_{[this](const GrabEvent& event) { sent_.push_back(event); }};
  std::vector<GrabEvent> sent_;
  KeyGate::Clock::time_point now_ = KeyGate::Clock::now();

  const GrabEvent shift_ = key(42, 100);  // an action key's press
  const GrabEvent a_ = key(30, 101);      // letters
  const GrabEvent b_ = key(48, 102);
  const GrabEvent ctrl_ = key(29, 103);  // a second action key's press
  const GrabEvent shiftup_ = key(42, 104, false);
};

TEST_F(KeyGateTest, KeysGoOnAtOnceWhenNothingWaits) {
  gate_.arrive(a_, false, now_);
  gate_.arrive(modifiers(1), false, now_);
  gate_.arrive(b_, false, now_);
  EXPECT_EQ(sent_, (std::vector<GrabEvent>{a_, modifiers(1), b_}));
  EXPECT_TRUE(gate_.idle());
}

TEST_F(KeyGateTest, KeysBehindAnActionPressWaitUntilTheEngineIsDoneWithIt) {
  gate_.arrive(shift_, true, now_);
  gate_.arrive(a_, false, now_);
  gate_.arrive(shiftup_, false, now_);
  EXPECT_EQ(sent_, (std::vector<GrabEvent>{shift_})) << "the press itself goes on";
  gate_.actionkeyhandled(a_.key, a_.time, now_);
  EXPECT_EQ(sent_.size(), 1u) << "another key's verdict does not end the wait";
  gate_.actionkeyhandled(shift_.key, shift_.time, now_);
  EXPECT_EQ(sent_, (std::vector<GrabEvent>{shift_, a_, shiftup_}));
  EXPECT_TRUE(gate_.idle());
}

// The expansion's keys go out during the hold; the user's follow after it,
// once the engine is done with the press that started the expansion.
TEST_F(KeyGateTest, AHoldKeepsWhatIsTypedMeanwhileInItsOrder) {
  gate_.arrive(shift_, true, now_);
  gate_.hold(now_);
  gate_.arrive(a_, false, now_);
  gate_.arrive(b_, false, now_);
  gate_.release(now_);
  EXPECT_EQ(sent_, (std::vector<GrabEvent>{shift_}));
  gate_.actionkeyhandled(shift_.key, shift_.time, now_);
  EXPECT_EQ(sent_, (std::vector<GrabEvent>{shift_, a_, b_}));
}

TEST_F(KeyGateTest, AKeptActionPressWaitsForItsOwnVerdictWhenItsTurnComes) {
  gate_.arrive(shift_, true, now_);
  gate_.arrive(a_, false, now_);
  gate_.arrive(ctrl_, true, now_);
  gate_.arrive(b_, false, now_);
  gate_.actionkeyhandled(shift_.key, shift_.time, now_);
  EXPECT_EQ(sent_, (std::vector<GrabEvent>{shift_, a_, ctrl_}));
  gate_.actionkeyhandled(ctrl_.key, ctrl_.time, now_);
  EXPECT_EQ(sent_, (std::vector<GrabEvent>{shift_, a_, ctrl_, b_}));
}

TEST_F(KeyGateTest, APressTheEngineWasDoneWithWhileKeptGoesOnWithoutAWait) {
  gate_.hold(now_);
  gate_.arrive(ctrl_, true, now_);
  gate_.arrive(b_, false, now_);
  gate_.actionkeyhandled(ctrl_.key, ctrl_.time, now_);
  EXPECT_TRUE(sent_.empty());
  gate_.release(now_);
  EXPECT_EQ(sent_, (std::vector<GrabEvent>{ctrl_, b_}));
  EXPECT_TRUE(gate_.idle());
}

TEST_F(KeyGateTest, NothingWaitsLongerThanItsLimit) {
  gate_.arrive(shift_, true, now_);
  gate_.arrive(a_, false, now_);
  EXPECT_EQ(gate_.deadline(), now_ + KeyGate::kFreezeLimit);
  gate_.expire(now_ + KeyGate::kFreezeLimit - 1ms);
  EXPECT_EQ(sent_.size(), 1u);
  gate_.expire(now_ + KeyGate::kFreezeLimit);
  EXPECT_EQ(sent_, (std::vector<GrabEvent>{shift_, a_}));
  gate_.actionkeyhandled(shift_.key, shift_.time, now_);

  sent_.clear();
  EXPECT_TRUE(gate_.hold(now_));
  gate_.arrive(b_, false, now_);
  gate_.expire(now_ + KeyGate::kHoldLimit - 1ms);
  EXPECT_TRUE(sent_.empty()) << "a hold outlasts the wait for a press";
  gate_.expire(now_ + KeyGate::kHoldLimit);
  EXPECT_EQ(sent_, (std::vector<GrabEvent>{b_}));
  EXPECT_TRUE(gate_.idle());
  EXPECT_EQ(gate_.deadline(), KeyGate::Clock::time_point::max());
}

// The engine asks for a hold after the wait for its press ran out: the keys
// behind the press have gone on, and the expansion must not type over them.
// Once the engine is done with that press (or a later one), holds work again.
TEST_F(KeyGateTest, AHoldForAPressWhoseWaitRanOutComesTooLate) {
  gate_.arrive(shift_, true, now_);
  gate_.arrive(a_, false, now_);
  gate_.expire(now_ + KeyGate::kFreezeLimit);
  gate_.arrive(ctrl_, true, now_);
  EXPECT_FALSE(gate_.hold(now_));
  gate_.arrive(b_, false, now_);
  EXPECT_EQ(sent_, (std::vector<GrabEvent>{shift_, a_, ctrl_})) << "nothing is held";
  gate_.actionkeyhandled(ctrl_.key, ctrl_.time, now_);
  EXPECT_EQ(sent_, (std::vector<GrabEvent>{shift_, a_, ctrl_, b_}));
  EXPECT_TRUE(gate_.hold(now_)) << "the later press's verdict covers the earlier one";
  gate_.release(now_);
  EXPECT_TRUE(gate_.idle());

  // A press whose verdict never comes holds nothing back for long.
  gate_.arrive(shift_, true, now_);
  const auto ranout = now_ + KeyGate::kFreezeLimit;
  gate_.expire(ranout);
  EXPECT_FALSE(gate_.hold(ranout + KeyGate::kHoldLimit - 1ms));
  EXPECT_TRUE(gate_.hold(ranout + KeyGate::kHoldLimit));
}

TEST_F(KeyGateTest, OpeningAllSendsEverythingKeptAndEndsEveryWait) {
  gate_.arrive(shift_, true, now_);
  gate_.hold(now_);
  gate_.arrive(a_, false, now_);
  gate_.arrive(ctrl_, true, now_);
  gate_.openall();
  EXPECT_EQ(sent_, (std::vector<GrabEvent>{shift_, a_, ctrl_}));
  EXPECT_TRUE(gate_.idle());
  gate_.arrive(b_, false, now_);
  EXPECT_EQ(sent_.back(), b_);
}

}  // namespace
}  // namespace wl
