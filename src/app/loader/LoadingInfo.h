// LoadingInfo: the part every queued load shares: its name, its callbacks, and the per-frame
// update the load queue runs while it is the running load.
#pragma once

#include <string>

#include "app/loader/ILoadingInfo.h"

class LoadingInfo : public ILoadingInfo {
public:
    explicit LoadingInfo(std::string name) : name_(std::move(name)) {}

    const std::string& name() const override { return name_; }
    void SetCallback(ProgressCallback onProgress, FinishCallback onFinish) override;
    engine::Routine WaitForDone() override;

    // Starts the load itself; the queue calls it once, when the load's turn comes.
    virtual void StartLoading() = 0;
    // Reports the progress, and once done calls the finish callback: true when the load finished.
    virtual bool Update();
    // Drops both callbacks (and whatever they hold).
    virtual void StopLoading();

protected:
    std::string name_;
    ProgressCallback _onProgress;
    FinishCallback _onFinish;
};
