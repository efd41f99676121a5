#pragma once

#include <map>
#include <string>
#include <vector>

#include "server/store/Store.h"
#include "tests/reliability/load/SimulatedPlayer.h"

namespace tolka::proof {

// Reads the database after a load and checks it against itself and against what the servers
// acknowledged: balances explained by their ledgers, every acknowledged save applied exactly
// once, no mail paid twice, no exchange or draw charged without its goods.
class LedgerAudit {
  public:
    explicit LedgerAudit(server::Store& store) : store_(store) {}

    // The accounts as they are before the load.
    void snapshot(const std::vector<Journal*>& players);
    // Problems found, empty when everything holds.
    std::vector<std::string> check(const std::vector<Journal*>& players);
    std::string summary() const;

  private:
    struct Start {
        server::Account account;
        std::size_t ledgerRows = 0;
    };
    void checkAccount(const Journal& player, const Start& start, const server::Account& now,
                      const std::vector<server::LedgerEntry>& newRows,
                      std::vector<std::string>& problems);

    server::Store& store_;
    std::map<int64_t, Start> starts_;
    uint64_t rowsChecked_ = 0, savesChecked_ = 0, mailsChecked_ = 0, purchasesChecked_ = 0;
};

}  // namespace tolka::proof
