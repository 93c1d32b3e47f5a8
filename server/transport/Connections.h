#pragma once

#include <chrono>
#include <cstddef>
#include <list>
#include <optional>

namespace server {

/// How long a new connection may take to send the whole head of its request, on every port, and then again for the
/// body that its head announces.
inline constexpr std::chrono::seconds kHeadPatience(5);
/// How long an open WebSocket on the battle port may go without taking a seat.
inline constexpr std::chrono::seconds kSeatPatience(5);
/// Beyond the limit, so many new connections at once are answered that the server is busy; the rest are closed.
inline constexpr std::size_t kMostTurnedAway = 16;

/// The connections of all ports, counted against the files that the process may open, so that some are always left
/// for the database, the log, the downloads and accepting. When there is no room for a new connection, the one that
/// has been idle longest (still waiting for its request, or reading on after its answer) is closed to make room; one
/// that is being served, and a WebSocket with a seat, is never closed for it. Among the idle, one that has sent nothing
/// goes first. With none idle, the new one is turned away. Kept connections, which no one can close to make room, may
/// hold half of the room at most, so that however many accounts take seats the other half is left for requests.
class Connections final {
public:
    enum class Admission { Admitted, TurnedAway, Closed };

    /// One connection, from its accepting until its socket is closed.
    class Member {
    public:
        /// One that is turned away is counted apart, against kMostTurnedAway.
        explicit Member(Connections& connections, Admission admission = Admission::Admitted);
        virtual ~Member();
        Member(const Member&) = delete;
        Member& operator=(const Member&) = delete;

        /// Waiting for the peer, with nothing under way that losing the connection would spoil.
        void becomeIdle();
        void becomeBusy();
        /// Busy for as long as it lasts, however quiet, unless such connections hold their share already.
        [[nodiscard]] bool becomeKept();

    protected:
        /// Closes the socket; only the server's own bookkeeping may call it.
        virtual void shed() = 0;
        /// The peer has sent some of its request, though the server may not have come to it yet.
        virtual bool hasBegun() const { return false; }

    private:
        friend class Connections;
        void release();

        Connections& connections_;
        std::optional<std::list<Member*>::iterator> idle_;
        bool open_ = true;
        bool turnedAway_ = false;
        bool kept_ = false;
    };

    /// No more than this many may be open at once.
    void limitTo(std::size_t most) { most_ = most; }

    /// Makes room for one more connection, closing the idlest if need be, or says how the new one is to be met.
    Admission admit();
    /// The system has no descriptor left to give, though the connections are within their limit.
    void outOfDescriptors();
    /// A connection was accepted again.
    void accepted() { outOfDescriptors_ = false; }

private:
    void rearm();

    std::size_t most_ = static_cast<std::size_t>(-1);
    std::size_t open_ = 0;
    std::size_t turnedAway_ = 0;
    std::size_t kept_ = 0;
    std::list<Member*> idle_;  ///< The idlest first.
    // Each is logged once, and again only after it has cleared.
    bool shedding_ = false;
    bool turningAway_ = false;
    bool outOfDescriptors_ = false;
};

}  // namespace server
