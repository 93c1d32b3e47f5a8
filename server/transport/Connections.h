#pragma once

#include <chrono>
#include <cstddef>
#include <list>
#include <optional>

namespace server {

/// How long a new connection may take to send the whole head of its request, on every port.
inline constexpr std::chrono::seconds kHeadPatience(5);

/// The connections of all ports, counted against the files that the process may open, so that some are always left
/// for the database, the log, the downloads and accepting. When there is no room for a new connection, the one that
/// has been idle longest (still waiting for its head, or reading on after its answer) is closed to make room; one
/// that is being served, and an open WebSocket, is never closed for it.
class Connections final {
public:
    /// One connection, from its accepting until its socket is closed.
    class Member {
    public:
        explicit Member(Connections& connections);
        virtual ~Member();
        Member(const Member&) = delete;
        Member& operator=(const Member&) = delete;

        /// Waiting for the peer, with nothing under way that losing the connection would spoil.
        void becomeIdle();
        void becomeBusy();

    protected:
        /// Closes the socket; only the server's own bookkeeping may call it.
        virtual void shed() = 0;

    private:
        friend class Connections;
        void release();

        Connections& connections_;
        std::optional<std::list<Member*>::iterator> idle_;
        bool open_ = true;
    };

    /// No more than this many may be open at once.
    void limitTo(std::size_t most) { most_ = most; }

    /// Makes room for one more connection. False when none can be had, and the new one must be closed.
    bool admit();
    /// Closes the connection that has been idle longest, as when the system has no descriptor left to give. False
    /// when there is none.
    bool makeRoom();

private:
    std::size_t most_ = static_cast<std::size_t>(-1);
    std::size_t open_ = 0;
    std::list<Member*> idle_;  ///< The idlest first.
    bool shedding_ = false;
};

}  // namespace server
