// ListPresenter: what shows the game services' leaderboards and achievements: a titled list of
// rows (a label and a value each), closed by the player. A screen in a windowed game, a scripted
// viewer in tests and headless runs.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace platform {

struct ListRow {
    std::string label;
    std::string value;
};

struct ListScreen {
    std::string title;
    std::vector<ListRow> rows;
    std::string emptyText;  // shown when there are no rows
};

class ListPresenter {
public:
    virtual ~ListPresenter();
    // Shows the list over everything; `closed` runs once when the player closes it.
    virtual void ShowList(const ListScreen& screen, std::function<void()> closed) = 0;
    // Takes a showing list away without calling back.
    virtual void Dismiss() = 0;
};

// A scripted viewer: closes each list after a queued number of real seconds (on the next frame
// once the queue is empty), or never (Close closes it).
class ScriptedListPresenter : public ListPresenter, public engine::Lifetime {
public:
    ScriptedListPresenter() = default;
    ScriptedListPresenter(const ScriptedListPresenter&) = delete;
    ScriptedListPresenter& operator=(const ScriptedListPresenter&) = delete;

    void PushCloseAfter(double seconds) { plans_.push_back({false, seconds}); }
    void PushNeverClose() { plans_.push_back({true, 0}); }

    void ShowList(const ListScreen& screen, std::function<void()> closed) override;
    void Dismiss() override;
    bool Close();

    bool IsShowing() const { return static_cast<bool>(closed_); }
    size_t ShownCount() const { return shown_; }
    const ListScreen& LastScreen() const { return last_; }

private:
    struct Plan {
        bool never = false;
        double afterSeconds = 0;
    };
    std::deque<Plan> plans_;
    std::function<void()> closed_;
    size_t shown_ = 0;
    ListScreen last_;
    engine::TimedCall closeCall_;
};

}  // namespace platform
