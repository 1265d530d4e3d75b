// ScreenEvent: a screen's argument-less event whose listeners come two ways: those set on the
// template stay for every invocation, those added at run time run at the next invocation only.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/Event.h"

class ScreenEvent {
public:
    using Listener = engine::Delegate<void()>;

    ScreenEvent() = default;
    // A copy of a screen (an instance of its template) keeps the template's listeners only.
    ScreenEvent(const ScreenEvent& other) : _template(other._template) {}
    ScreenEvent& operator=(const ScreenEvent& other) {
        _template = other._template;
        _runTime.clear();
        return *this;
    }

    // Set up by a template builder: runs at every invocation. A listener that captures a Ref into
    // the template's own tree is pointed into each copy.
    void AddTemplate(Listener listener) {
        if (listener) _template.push_back(std::move(listener));
    }
    // Runs at the next invocation only.
    void Add(Listener listener) {
        if (listener) _runTime.push_back(std::move(listener));
    }
    ScreenEvent& operator+=(Listener listener) {
        Add(std::move(listener));
        return *this;
    }

    // The template listeners, then the run-time ones, in the order they were added; the run-time
    // ones are gone afterwards. One added while this runs waits for the next invocation.
    void Invoke() {
        std::vector<Listener> once = std::move(_runTime);
        _runTime.clear();
        const std::vector<Listener> always = _template;
        for (const Listener& listener : always)
            listener();
        for (const Listener& listener : once)
            listener();
    }

    // Drops the run-time listeners that have not run.
    void ClearRunTime() { _runTime.clear(); }
    size_t RunTimeCount() const { return _runTime.size(); }
    size_t TemplateCount() const { return _template.size(); }

private:
    std::vector<Listener> _template;
    std::vector<Listener> _runTime;
};
