/*
 * Runs HTTP exchanges with curl on worker threads and hands each result to the main thread. Both
 * post and get wrap their arguments in a Request and pass it to enqueue, each with a Worker of its
 * own. On that worker, roundTrip parses the address, sets up a fresh curl handle and lets perform
 * drive it until it finishes or a stop is requested. Failures come back as a response with status
 * 0, so the callback is the one place where an outcome is heard.
 */
#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <memory>
#include <optional>

#include "platform/core/Log.h"
#include "platform/core/Worker.h"
#include "platform/net/Url.h"

namespace engine {
namespace {

constexpr long kConnectSeconds = 15;
constexpr long kStalledSeconds = 30;
constexpr long kMaxRedirections = 8;
// 64 << 20 is 67,108,864 bytes.
constexpr std::size_t kMaxBodyBytes = std::size_t{64} << 20;

struct Request {
    std::string url;
    /// A request with a body is a POST.
    std::optional<std::string> body;
};

std::size_t appendBytes(char* bytes, std::size_t, std::size_t count, void* target) {
    auto& body = *static_cast<std::string*>(target);
    // Taking fewer bytes than offered makes curl fail the transfer, so an answer over the limit
    // ends with status 0 and no body instead of a truncated one.
    if (body.size() + count > kMaxBodyBytes) return 0;
    body.append(bytes, count);
    return count;
}

void configure(CURL* easy, const Request& request, const Url& url) {
    curl_easy_setopt(easy, CURLOPT_URL, url.text.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps curl from using signals for its timeouts, which is unsuitable in a process with
    // several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
    // Together with the next option this ends a transfer that stays below 1 byte per second for 30
    // seconds. The total time has no limit, so a slow but steady download can finish.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, kStalledSeconds);
    // A proxy set in the environment could not reach this machine's own loopback address.
    if (url.isLoopback()) curl_easy_setopt(easy, CURLOPT_NOPROXY, "*");
    if (request.body) {
        // curl keeps this pointer without copying the bytes, so the request must outlive the
        // transfer. The explicit size lets a body contain zero bytes.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body->data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body->size()));
    } else {
        // Set for gets alone: a post answered with 302 is reported as status 302, not succeeded.
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirections);
    }
}

/// Like curl_easy_perform, but gives up at once when asked to stop.
CURLcode perform(CURL* easy, const std::stop_token& stop) {
    constexpr int kPollMilliseconds = 1000;
    const std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi(curl_multi_init(), curl_multi_cleanup);
    // Cuts a poll short when a stop is requested. Declared after `multi`, it is destroyed first
    // and so never wakes a handle that is gone.
    const std::stop_callback wake(stop, [&multi] { curl_multi_wakeup(multi.get()); });
    curl_multi_add_handle(multi.get(), easy);
    int running = 0;
    while (curl_multi_perform(multi.get(), &running) == CURLM_OK && running > 0 && !stop.stop_requested()) {
        curl_multi_poll(multi.get(), nullptr, 0, kPollMilliseconds, nullptr);
    }
    int unread = 0;
    const CURLMsg* done = curl_multi_info_read(multi.get(), &unread);
    // No message means that the loop ended before the transfer did, as after a stop.
    const CURLcode result = done ? done->data.result : CURLE_ABORTED_BY_CALLBACK;
    curl_multi_remove_handle(multi.get(), easy);
    return result;
}

// Each exchange has a connection of its own: curl silently repeats a request whose reused connection dies, and the
// server may already have carried that request out.
HttpResponse roundTrip(const Request& request, const std::stop_token& stop) {
    const std::optional<Url> url = Url::parse(request.url);
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy(curl_easy_init(), curl_easy_cleanup);
    if (!url || !easy) return {.url = request.url};

    std::string body;
    configure(easy.get(), request, *url);
    curl_easy_setopt(easy.get(), CURLOPT_WRITEFUNCTION, appendBytes);
    curl_easy_setopt(easy.get(), CURLOPT_WRITEDATA, &body);
    if (const CURLcode result = perform(easy.get(), stop); result != CURLE_OK) {
        log::info("no answer from {}: {}", url->host, curl_easy_strerror(result));
        return {.url = request.url};
    }
    long status = 0;
    const char* answeredBy = nullptr;
    curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &status);
    curl_easy_getinfo(easy.get(), CURLINFO_EFFECTIVE_URL, &answeredBy);
    return {status / 100 == 2, static_cast<int>(status), std::move(body), answeredBy ? answeredBy : request.url};
}

void enqueue(Worker& worker, Request request, HttpClient::Callback callback) {
    [[maybe_unused]] static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    // The callback is only ever moved: what it has captured may be touched on the main thread alone.
    worker.push([request = std::move(request), callback = std::move(callback)](const std::stop_token& stop) mutable {
        // roundTrip runs here on the worker, while the capture is being built; only the finished
        // response travels to the main thread.
        MainThread::post([response = roundTrip(request, stop), callback = std::move(callback)] {
            if (callback) callback(response);
        });
    });
}

}  // namespace

void HttpClient::post(const std::string& url, std::string body, Callback callback) {
    static Worker posts("http-posts");
    enqueue(posts, {url, std::move(body)}, std::move(callback));
}

void HttpClient::get(const std::string& url, Callback callback) {
    static Worker gets("http-gets");
    enqueue(gets, {url, std::nullopt}, std::move(callback));
}

}  // namespace engine
