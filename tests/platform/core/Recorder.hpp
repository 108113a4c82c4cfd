#pragma once

#include "platform/core/Core.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// A component that writes "label.Callback" for every lifecycle callback into a shared journal.
struct Recorder : platform::Cloneable<Recorder> {
    using Journal = std::shared_ptr<std::vector<std::string>>;

    Recorder() = default;
    Recorder(std::string label_, Journal journal_)
        : label(std::move(label_)), journal(std::move(journal_)) {}

    std::string label;
    Journal journal;
    // Optional extra work inside OnFrame (tests that act during the walk).
    std::function<void(Recorder&)> onFrame;

    void Note(const std::string& what) const { journal->push_back(label + "." + what); }

protected:
    void OnCreate() override { Note("OnCreate"); }
    void OnShow() override { Note("OnShow"); }
    void OnFirstFrame() override { Note("OnFirstFrame"); }
    void OnFrame() override {
        Note("OnFrame");
        if (onFrame) {
            onFrame(*this);
        }
    }
    void OnLateFrame() override { Note("OnLateFrame"); }
    void OnHide() override { Note("OnHide"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

inline Recorder::Journal MakeJournal() {
    return std::make_shared<std::vector<std::string>>();
}

// Returns the journal's lines so far and empties it.
inline std::vector<std::string> Take(const Recorder::Journal& journal) {
    std::vector<std::string> lines;
    lines.swap(*journal);
    return lines;
}
