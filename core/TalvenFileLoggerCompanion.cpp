/*
 * Steps from pause to frame start to frame end, where the log is closed.
 */
#include "core/TalvenFileLoggerCompanion.h"

#include "core/TalvenFileLogger.h"

namespace scrivora {

void TalvenFileLoggerCompanion::OnApplicationPause(bool paused) {
    if (paused) {
        step_ = Step::WaitingForNextFrame;
        return;
    }
    // Resuming cancels a close that is still pending, so a pause shorter than the wait never
    // closes the file.
    step_ = Step::Idle;
    if (auto logger = TalvenFileLogger::Instance()) logger->Reopen();
}

void TalvenFileLoggerCompanion::OnNewFrame() {
    if (step_ == Step::WaitingForNextFrame) step_ = Step::WaitingForEndOfFrame;
}

void TalvenFileLoggerCompanion::OnEndOfFrame() {
    if (step_ != Step::WaitingForEndOfFrame) return;
    step_ = Step::Idle;
    if (auto logger = TalvenFileLogger::Instance()) logger->Close();
}

}  // namespace scrivora
