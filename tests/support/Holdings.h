#pragma once

#include <string>

#include "tests/support/TestServer.h"

/// All that a player owns, as text, a thing to a line. Stamina is left out, as it comes back by itself.
std::string describeHoldings(const TestServer::AccountState& account);

/// Fails the test unless the running game and the server hold the same for that account.
void expectSameHoldings(const TestServer& server, const std::string& accountId);

/// Enough of everything for every screen to have something to offer.
TestServer::Grant richGrant();
