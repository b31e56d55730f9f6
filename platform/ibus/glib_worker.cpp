/*
 * Runs a thread that alternates between carrying out posted jobs and waiting on its own GLib
 * context. run() takes the queued jobs first and calls iterate() to wait once a take brings none;
 * the deadline handler is asked before that wait and the woken handler told after it. When take()
 * gives no value the loop ends, and what is ready on the context is still dispatched.
 */
#include "platform/ibus/glib_worker.h"

#include <glib-unix.h>
#include <glib.h>

namespace wl {
namespace {

gboolean drainwake(gint /*fd*/, GIOCondition /*condition*/, gpointer data) {
  static_cast<WakeUp*>(data)->drain();
  return G_SOURCE_CONTINUE;
}

gboolean endwait(gpointer /*data*/) {
  return G_SOURCE_REMOVE;
}

}  // namespace

GlibWorker::GlibWorker() : context_(g_main_context_new()) {}

GlibWorker::~GlibWorker() {
  stop();
  g_main_context_unref(context_);
}

bool GlibWorker::start(Handlers handlers) {
  if (running()) return false;
  handlers_ = std::move(handlers);
  launch([this] { run(); });
  return true;
}

void GlibWorker::run() {
  g_main_context_push_thread_default(context_);
  GSource* wake = g_unix_fd_source_new(wake_.fd(), G_IO_IN);
  g_source_set_callback(wake,
                        reinterpret_cast<GSourceFunc>(reinterpret_cast<void (*)()>(drainwake)),
                        &wake_, nullptr);
  g_source_attach(wake, context_);
  while (true) {
    std::optional<WorkerJobs::Jobs> jobs = jobs_.take();
    if (!jobs) break;
    for (auto& job : *jobs) job();
    jobs_.carriedout(jobs->size());
    // Jobs may have posted more jobs or moved the deadline, so the queue is looked at again before
    // a wait.
    if (!jobs->empty()) continue;
    iterate(handlers_.deadline ? handlers_.deadline() : Clock::time_point::max());
    if (handlers_.woken) handlers_.woken(Clock::now());
  }
  // What is pending (replies, signals) still goes out.
  while (g_main_context_iteration(context_, FALSE)) {
  }
  g_source_destroy(wake);
  g_source_unref(wake);
  g_main_context_pop_thread_default(context_);
  jobs_.end();
}

void GlibWorker::iterate(Clock::time_point deadline) {
  GSource* timeout = nullptr;
  if (deadline != Clock::time_point::max()) {
    timeout = g_timeout_source_new(static_cast<guint>(pollmilliseconds(deadline)));
    g_source_set_callback(timeout, endwait, nullptr, nullptr);
    g_source_attach(timeout, context_);
  }
  g_main_context_iteration(context_, TRUE);
  if (timeout != nullptr) {
    // An event may have ended the wait before the timer fired; left attached, the timer would cut
    // a later wait short.
    g_source_destroy(timeout);
    g_source_unref(timeout);
  }
}

}  // namespace wl
