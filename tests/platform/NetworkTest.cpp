/*
 * Runs the HTTP and Socket.IO clients against a peer server of the fixture's own. Answers and
 * events reach their handlers only when the test's thread runs the posted work, so none can cut in
 * while a test does not wait. The fixture is also the sockets' delegate and notes events in one
 * list, which is compared whole, so that an extra event fails a test as a missing one does.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/core/MainThread.h"
#include "platform/net/HttpClient.h"
#include "platform/net/SocketIoClient.h"
#include "tests/support/PeerServer.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

class Network : public testing::Test, public SocketIoDelegate {
protected:
    using Heard = std::vector<std::string>;

    void SetUp() override { MainThread::startUp(); }
    void TearDown() override { MainThread::shutDown(); }
    void onError(SocketIoClient*, const std::string&) override { heard.push_back("error"); }
    void onClose(SocketIoClient*) override { heard.push_back("close"); }

    static void runUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + 60s;
        // Throws after 60 seconds, which fails the test where a lost event would otherwise hang
        // it. The condition is asked before anything is run, so it may hold at once.
        for (; !done(); MainThread::runPosted()) {
            if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("nothing more arrived");
            std::this_thread::sleep_for(1ms);
        }
    }

    const Heard& hear(std::size_t count) {
        runUntil([&] { return heard.size() >= count; });
        return heard;
    }

    std::string peerNotes() const {
        std::optional<std::string> notes;
        HttpClient::get(peer.url("/notes"), [&](const HttpResponse& response) { notes = response.body; });
        runUntil([&] { return notes.has_value(); });
        return *notes;
    }

    void connect(const std::string& url) {
        heard.clear();
        client = SocketIoClient::connect(url, this);
        // Registered after the connection has begun, which loses nothing, as events wait for the
        // posted work to be run.
        client->on("connect", [this](auto*, auto&) { heard.push_back("connect"); });
        client->on("echo", [this](auto*, const std::string& text) { heard.push_back(text); });
        client->on("disconnect", [this](auto*, auto&) { heard.push_back("disconnect"); });
    }

    PeerServer peer;
    std::unique_ptr<SocketIoClient> client;
    Heard heard;
};

TEST_F(Network, PostsAreAnsweredLaterAndInOrder) {
    // The length is given because the text holds a zero byte, at which a plain literal would end.
    const std::string binary("a\0\xff\r\n", 5);
    const std::string large(900'000, 'x');
    const struct {
        std::string url, body;
        bool succeeded;
        int status;
        std::string answer;
    } cases[] = {
        {peer.url("/echo?delay=0.1"), binary, true, 200, binary},
        {peer.url("/echo"), "", true, 200, ""},
        {peer.url("/echo"), large, true, 200, large},
        {peer.url("/echo?status=503"), "busy", false, 503, "busy"},
        {peer.url("/broken"), "", false, 0, ""},
        {"http://127.0.0.1:1/", "", false, 0, ""},
        {"file:///etc/passwd", "", false, 0, ""},
    };
    std::vector<HttpResponse> responses;
    for (const auto& each : cases) {
        HttpClient::post(each.url, each.body, [&](const HttpResponse& response) { responses.push_back(response); });
    }
    // The requests are over by now, even the first, whose answer the peer delays, but none is
    // handed out before runPosted. They then come in the order of the posts, not of their arrival.
    ASSERT_TRUE(MainThread::waitForWork(60s));
    EXPECT_TRUE(responses.empty());
    MainThread::runPosted();

    ASSERT_EQ(responses.size(), std::size(cases));
    for (std::size_t i = 0; i < responses.size(); ++i) {
        EXPECT_EQ(responses[i].succeeded, cases[i].succeeded) << i;
        EXPECT_EQ(responses[i].status, cases[i].status) << i;
        EXPECT_TRUE(responses[i].body == cases[i].answer) << i;
    }
    EXPECT_EQ(peerNotes(), "broken") << "a broken post must not be repeated";
}

TEST_F(Network, ShutdownDropsRequestsThatAreOut) {
    for (int i = 0; i < 2; ++i) HttpClient::post(peer.url("/echo?delay=3600"), "", [](auto&) { FAIL(); });
    MainThread::shutDown();
    MainThread::runPosted();
    EXPECT_FALSE(MainThread::hasPendingWork());
}

TEST_F(Network, ShutdownEndsSocketsAndLeavesNoWorkToTheNextStart) {
    connect(peer.url());
    hear(1);
    // One socket is open and one still connecting when the shutdown comes, and both must end
    // without leaving work behind.
    const auto connecting = SocketIoClient::connect(peer.url(), this);
    MainThread::shutDown();
    client.reset();
    EXPECT_FALSE(MainThread::hasPendingWork());
    MainThread::startUp();
    connect(peer.url());
    EXPECT_EQ(hear(1), Heard{"connect"});
}

TEST_F(Network, SocketExchangesEventsAndAnswersHeartbeats) {
    const std::string text = R"({"m":"あ\"\\","s":3})";
    connect("http://127-0-0-1.localhost:" + peer.port());
    // Sent before the connection has been reported, so both texts have to be kept until they can
    // go out.
    client->emit("echo", text);
    client->emit("echo-late", "still here");
    EXPECT_EQ(hear(3), (Heard{"connect", text, R"({"late":"still here"})"}));
}

TEST_F(Network, SocketSendsItsLastWordsBeforeItCloses) {
    connect(peer.url());
    hear(1);
    client->emit("note", "end");
    client.reset();
    runUntil([this] { return peerNotes() == "end"; });
    // Closing the socket from this side is not reported as a loss.
    EXPECT_EQ(heard, Heard{"connect"});
}

TEST_F(Network, SocketReportsEveryLossOnce) {
    for (const char* cause : {"kick", "crash", "freeze"}) {
        // A peer of its own for each cause, so that one that breaks down does not reach into the
        // next round.
        const PeerServer doomed;
        connect(doomed.url());
        client->emit(cause, "");
        EXPECT_EQ(hear(3), (Heard{"connect", "disconnect", "close"})) << cause;
    }
    for (const char* url : {"http://127.0.0.1:1", "nonsense"}) {
        connect(url);
        EXPECT_TRUE(heard.empty());
        EXPECT_EQ(hear(1), Heard{"error"}) << url;
    }
}

TEST_F(Network, SocketMayBeDestroyedInItsOwnHandler) {
    connect(peer.url());
    client->on("disconnect", [this](auto*, auto&) {
        // The handler runs on after it has destroyed its client and still reads its captured
        // pointer, so the client must keep a running handler alive until it returns. No close is
        // reported afterwards.
        client.reset();
        heard.push_back("destroyed");
    });
    client->emit("kick", "");
    EXPECT_EQ(hear(2), (Heard{"connect", "destroyed"}));
}

}  // namespace
