#pragma once

#include <optional>

#include "platform/core/Files.h"
#include "platform/core/MainThread.h"

/// Makes a save, such as `[&](auto done) { Files::write(path, bytes, done); }`, and waits until the writer has made it
/// and its result has run on this thread. True when it reached the disk.
template <class Save>
bool saveAndWait(Save&& save) {
    std::optional<bool> succeeded;
    save([&succeeded](bool result) { succeeded = result; });
    engine::Files::waitForSaves();
    engine::MainThread::runPosted();
    return succeeded.value_or(false);
}
