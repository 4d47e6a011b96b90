/*
 * Checks a pool that hands out components built from a prefab, takes them back and reuses them
 * before making more. Each bubble carries a serial number given when it is made, so the tests can
 * tell a reused member from a new one and read off the order in which members return. Fixture
 * transforms serve as the parents for members in use and for released ones, and a pool made
 * without them leaves parents alone.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/scene/Prefab.h"
#include "game/ui/pool/ObjectPool.h"

namespace {

using Trickfield::ObjectPool;

class Bubble : public engine::Component {
public:
    int serial = 0;
};

class ObjectPoolTest : public EngineFixture {
protected:
    ObjectPoolTest() {
        holder_ = &scene().CreateObject("holder").transform();
        shelf_ = &scene().CreateObject("shelf").transform();
    }

    engine::Prefab BubblePrefab() {
        return engine::Prefab("Bubble", [this](engine::SceneObject& root) {
            // Numbers the bubbles from 1 in the order they are made, so a serial identifies a
            // member and made_ tells how many the prefab has built.
            root.AddComponent<Bubble>().serial = ++made_;
        });
    }

    std::vector<int> Serials(std::vector<Bubble*> members) {
        std::vector<int> serials;
        for (Bubble* member : members) {
            // A null member shows up as -1, which no bubble can have because serials start at 1.
            serials.push_back(member != nullptr ? member->serial : -1);
        }
        return serials;
    }

    engine::Transform* holder_ = nullptr;
    engine::Transform* shelf_ = nullptr;
    int made_ = 0;
};

TEST_F(ObjectPoolTest, NewMembersAreMadeFromThePrefabAndParentedWhenHandedOut) {
    ObjectPool<Bubble> pool(scene(), BubblePrefab(), holder_, shelf_);
    Bubble* first = pool.GetObject();
    Bubble* second = pool.GetObject();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(made_, 2);
    EXPECT_EQ(first->transform().parent(), holder_);
    EXPECT_EQ(pool.ActiveObjectCount(), 2u);
    EXPECT_EQ(pool.InactiveObjectCount(), 0u);

    pool.ReleaseObject(*first);
    EXPECT_EQ(first->transform().parent(), shelf_);
    EXPECT_EQ(pool.GetObject(), first) << "a released member is reused";
    EXPECT_EQ(first->transform().parent(), holder_);
    EXPECT_EQ(made_, 2);
}

TEST_F(ObjectPoolTest, WithoutParentsMembersStayWhereTheyAre) {
    ObjectPool<Bubble> pool(scene(), BubblePrefab());
    Bubble* member = pool.GetObject();
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(member->transform().parent(), nullptr);
    // The test moves the member itself, to show that a release without a shelf keeps whatever
    // parent it has.
    member->transform().SetParent(holder_, false);
    pool.ReleaseObject(*member);
    EXPECT_EQ(member->transform().parent(), holder_);
}

TEST_F(ObjectPoolTest, ReleasingTwiceKeepsOneEntry) {
    ObjectPool<Bubble> pool(scene(), BubblePrefab());
    Bubble* member = pool.GetObject();
    pool.GetObject();
    pool.ReleaseObject(*member);
    pool.ReleaseObject(*member);
    EXPECT_EQ(pool.InactiveObjectCount(), 1u);
    EXPECT_EQ(pool.ActiveObjectCount(), 1u);
    // Members 1 and 2 were handed out and 1 was released, so the first call reuses 1 and the
    // second has to make 3. A braced list evaluates its calls from left to right, which makes this
    // order certain.
    EXPECT_EQ(Serials({pool.GetObject(), pool.GetObject()}), (std::vector<int>{1, 3}));
}

TEST_F(ObjectPoolTest, AfterReleasingAllTheFirstReleasedComesBackFirst) {
    ObjectPool<Bubble> pool(scene(), BubblePrefab(), holder_, shelf_);
    std::vector<Bubble*> members{pool.GetObject(), pool.GetObject(), pool.GetObject()};
    pool.ReleaseObject(*members[1]);  // released on its own first
    pool.ReleaseAllObjects();         // then 1 and 3, in hand-out order
    EXPECT_EQ(pool.ActiveObjectCount(), 0u);
    EXPECT_EQ(pool.InactiveObjectCount(), 3u);
    for (Bubble* member : members) {
        EXPECT_EQ(member->transform().parent(), shelf_);
    }
    // The release order is 2, 1, 3 and the pool hands out the oldest release first. The fourth
    // call finds no released member left and makes 4.
    EXPECT_EQ(Serials({pool.GetObject(), pool.GetObject(), pool.GetObject(), pool.GetObject()}),
              (std::vector<int>{2, 1, 3, 4}));
}

TEST_F(ObjectPoolTest, FindsTheFirstMemberThatMatchesInEitherList) {
    ObjectPool<Bubble> pool(scene(), BubblePrefab());
    std::vector<Bubble*> members{pool.GetObject(), pool.GetObject(), pool.GetObject()};
    pool.ReleaseObject(*members[2]);
    pool.ReleaseObject(*members[0]);
    const auto odd = [](const Bubble& b) { return b.serial % 2 == 1; };
    // Only 2 is still active, so no active member is odd. The released list holds 3 and then 1, so
    // the search gives 3 although 1 was made earlier.
    EXPECT_EQ(pool.FindActiveObject(odd), nullptr);
    EXPECT_EQ(pool.FindInactiveObject(odd), members[2]);
    EXPECT_EQ(pool.FindActiveObject([](const Bubble& b) { return b.serial == 2; }), members[1]);
}

TEST_F(ObjectPoolTest, APrefabWithoutTheComponentGivesNothingAndLeavesNoObject) {
    // The builder adds no component, so the object it makes has no Bubble for the pool to hand
    // out.
    ObjectPool<Bubble> pool(scene(), engine::Prefab("Empty", [](engine::SceneObject&) {}));
    EXPECT_EQ(pool.GetObject(), nullptr);
    EXPECT_EQ(pool.ActiveObjectCount(), 0u);
    ASSERT_EQ(logLines_.size(), 1u);
    EXPECT_NE(logLines_[0].find("Empty"), std::string::npos);
    // The frame lets the removal of the useless object finish; the search then covers inactive
    // objects too, so one that was merely hidden would be found.
    Frames(1);
    EXPECT_EQ(scene().FindIncludingInactive("Empty"), nullptr);
}

TEST_F(ObjectPoolTest, AMemberDestroyedWhileReleasedIsNotHandedOutAgain) {
    ObjectPool<Bubble> pool(scene(), BubblePrefab());
    Bubble* doomed = pool.GetObject();
    Bubble* kept = pool.GetObject();
    pool.ReleaseObject(*doomed);
    pool.ReleaseObject(*kept);
    scene().Destroy(doomed->gameObject());
    Frames(1);
    // The destroyed bubble was released first and would be next in line; the pool passes over it
    // and gives the other one.
    EXPECT_EQ(pool.GetObject(), kept);
}

}  // namespace
