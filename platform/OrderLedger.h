// The desktop host's store ledger: every order the game sends, in its own SQLite file, moving
// from pending (sent to the store) to paid (the store took the money, the game was told) to
// consumed (the game granted it and said so). Paid orders that were never consumed are the ones
// the host delivers again after the next start. Also keeps the host's few settings (the local
// test identity).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace hx {

class OrderLedger {
  public:
    enum class State { Pending, Paid, Consumed };
    struct Order {
        std::string orderId;
        std::string productId;
        State state = State::Pending;
    };

    OrderLedger() = default;
    ~OrderLedger();
    OrderLedger(const OrderLedger&) = delete;
    OrderLedger& operator=(const OrderLedger&) = delete;

    // Opens (creating) the ledger file; false with the reason when it cannot be used.
    bool Open(const std::filesystem::path& iPath, std::string* oError);
    bool IsOpen() const { return db_ != nullptr; }
    void Close();

    // A new pending order; false when the id is taken (order ids are unique) or on a write error.
    bool AddPending(const std::string& iOrderId, const std::string& iProductId);
    // pending -> paid; false for an unknown order or one in another state.
    bool MarkPaid(const std::string& iOrderId);
    // paid -> consumed; false for an unknown order or one that is not paid.
    bool Consume(const std::string& iOrderId);
    // Drops a pending order the store refused or the player cancelled.
    bool DropPending(const std::string& iOrderId);
    std::optional<Order> Find(const std::string& iOrderId) const;
    // Paid and not consumed, oldest first.
    std::vector<Order> PaidUnconsumed() const;
    // Pending or paid, not consumed: every order the store still holds open, oldest first.
    std::vector<Order> Open() const;
    // The newest paid or consumed order of a product (a restore finds it), or none.
    std::optional<Order> LastBought(const std::string& iProductId) const;

    std::optional<std::string> Setting(const std::string& iKey) const;
    bool SetSetting(const std::string& iKey, const std::string& iValue);

  private:
    bool Exec(const char* iSql, std::string* oError) const;
    std::vector<Order> Query(const char* iSql, const std::string& iBind) const;
    bool Change(const char* iSql, const std::vector<std::string>& iBinds) const;

    sqlite3* db_ = nullptr;
};

}  // namespace hx
