// Levels for the path tests, drawn as text: one character per 40-unit cell,
// the first row at the top (y = 0 downward). '#' is a block of walls
// filling the cell (the sample crate scaled to 40 units), 'S' the mover's
// cell and 'T' the target's; anything else is open ground. The level is a
// plain process with its collision table on and its bounds around the
// picture; the mover, a crate of 16 units, is added after the grid is
// built, as a level's characters are.
#pragma once

#include "core/entities/process.h"
#include "tests/core/entity_fixture.h"
#include "world/paths/path_grid.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

struct Point {
    float x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Point& p) {
    return out << "(" << p.x << ", " << p.y << ")";
}

inline Point CellCentre(int cx, int cy) { return {path::CentreX(cx), path::CentreY(cy)}; }

class PathTest : public EntityTest {
protected:
    void SetUp() override {
        EntityTest::SetUp();
        process = std::make_unique<CGenericProcess>();
        process->EnableCollisionList();
    }
    void TearDown() override {
        grid.reset();
        EntityTest::TearDown();
    }

    void SetBounds(float x2, float y1) {
        process->GetVariable("boundx1")->SetFloat(0);
        process->GetVariable("boundy2")->SetFloat(0);
        process->GetVariable("boundx2")->SetFloat(x2);
        process->GetVariable("boundy1")->SetFloat(y1);
    }

    // Lays out the picture, builds the grid and places the mover on 'S'.
    void Build(const std::vector<std::string>& rows) {
        const int columns = rows.empty() ? 0 : static_cast<int>(rows[0].size());
        SetBounds(columns * path::kCellSize, -static_cast<float>(rows.size()) * path::kCellSize);
        for (int cy = 0; cy < static_cast<int>(rows.size()); ++cy) {
            for (int cx = 0; cx < static_cast<int>(rows[cy].size()); ++cx) {
                const char c = rows[cy][cx];
                if (c == '#')
                    AddBlock(cx, cy);
                else if (c == 'S')
                    start = CellCentre(cx, cy);
                else if (c == 'T')
                    target = CellCentre(cx, cy);
            }
        }
        grid = std::make_unique<CPathGrid>(*process);
        mover = AddMover(start);
    }

    void AddBlock(int cx, int cy) {
        CEntity* const block = Add("wall" + std::to_string(blocks_++), kCrateRenderer);
        block->SetScale(1.25f, 1.25f, 1.25f);
        block->SetPosition(path::CentreX(cx), path::CentreY(cy), 0);
    }

    CEntity* AddMover(Point at) {
        CEntity* const entity = Add("mover", kCrateRenderer);
        entity->SetScale(0.5f, 0.5f, 0.5f);
        entity->SetPosition(at.x, at.y, 7.0f);
        return entity;
    }

    std::vector<Point> Waypoints() const {
        std::vector<Point> points;
        const int count = mover->GetVariable("num_waypoints")->GetInt();
        for (int i = 0; i < count; ++i)
            points.push_back({mover->GetVariable("waypoint_x", i)->GetFloat(),
                              mover->GetVariable("waypoint_y", i)->GetFloat()});
        return points;
    }

    // Whether the mover, standing at a, could walk straight to b.
    bool Blocked(Point a, Point b) {
        const float x = mover->GetPositionX(), y = mover->GetPositionY(), z = mover->GetPositionZ();
        mover->SetPosition(a.x, a.y, z);
        const bool blocked = mover->IsPathBlocked(b.x, b.y, false);
        mover->SetPosition(x, y, z);
        return blocked;
    }

    // Every leg from the mover's place through the waypoints is walkable.
    void ExpectWalkable(const std::vector<Point>& points) {
        Point from{mover->GetPositionX(), mover->GetPositionY()};
        for (const Point& p : points) {
            EXPECT_FALSE(Blocked(from, p)) << from << " -> " << p;
            from = p;
        }
    }

    void ExpectMoverAt(Point p) {
        EXPECT_EQ(mover->GetPositionX(), p.x);
        EXPECT_EQ(mover->GetPositionY(), p.y);
        EXPECT_EQ(mover->GetPositionZ(), 7.0f);
    }

    std::unique_ptr<CPathGrid> grid;
    CEntity* mover = nullptr;
    Point start, target;

private:
    int blocks_ = 0;
};
