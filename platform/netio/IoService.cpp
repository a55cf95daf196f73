// The network layer's I/O thread; a callback that throws is reported and the thread goes on.
#include "platform/netio/IoService.h"

#include <exception>

#include "platform/netio/detail/IoServiceImpl.h"
#include "platform/runtime/RuntimeLog.h"

namespace scrivora::platform {

void IoService::Impl::Report(const std::string& text) const {
    if (config.reportError) {
        config.reportError(text);
    } else {
        RuntimeLog::Error("[Net] " + text);
    }
}

IoService::IoService(IoServiceConfig config) : impl_(std::make_unique<Impl>()) {
    impl_->config = std::move(config);
    impl_->running = true;
    Impl* impl = impl_.get();
    impl_->thread = std::thread([impl] {
        impl->threadId = std::this_thread::get_id();
        // A callback that throws must not end the I/O thread: report it and go on.
        while (true) {
            try {
                impl->context.run();
                break;
            } catch (const std::exception& e) {
                impl->Report(std::string("I/O callback failed: ") + e.what());
            } catch (...) {
                impl->Report("I/O callback failed with an unknown error");
            }
        }
    });
}

IoService::~IoService() { Stop(); }

void IoService::Post(std::function<void()> action) {
    if (!impl_->running) return;
    asio::post(impl_->context, std::move(action));
}

bool IoService::IsIoThread() const { return impl_->threadId.load() == std::this_thread::get_id(); }

bool IoService::IsRunning() const { return impl_->running; }

void IoService::Stop() {
    impl_->running = false;
    impl_->work.reset();
    impl_->context.stop();
    if (IsIoThread()) return;
    if (impl_->thread.joinable()) impl_->thread.join();
}

}  // namespace scrivora::platform
