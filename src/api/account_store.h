#pragma once
// Where the account identity (user id and token) is kept: the desktop's
// secret service (SecretAccountStore, through libsecret), or memory alone
// (MemoryAccountStore, for tests and desktops without a secret service).
// The identity never goes into the settings document or a log.
//
// Every operation answers once through its callback, in a later turn of the
// main loop; an empty error text means success.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace nb {

struct AccountCredentials {
    std::int64_t userId = 0;
    std::string token;
    bool operator==(const AccountCredentials&) const = default;

    // Checks what the sign-in card gives: a user id above 0 and a token of
    // visible ASCII characters (it travels in an HTTP header). Returns the
    // problem for the user, or the empty text.
    static std::string problemOf(const std::string& userIdText, const std::string& token);
};

class AccountStore {
public:
    virtual ~AccountStore() = default;
    using Loaded = std::function<void(std::optional<AccountCredentials>, std::string error)>;
    using Done = std::function<void(std::string error)>;

    virtual void load(Loaded done) = 0;
    virtual void save(const AccountCredentials& credentials, Done done) = 0;
    virtual void clear(Done done) = 0;
};

// Keeps the identity in memory only.
class MemoryAccountStore final : public AccountStore {
public:
    explicit MemoryAccountStore(std::optional<AccountCredentials> initial = std::nullopt) : value_(std::move(initial)) {}
    void load(Loaded done) override;
    void save(const AccountCredentials& credentials, Done done) override;
    void clear(Done done) override;
    const std::optional<AccountCredentials>& value() const { return value_; }
    // A failure to report from every later operation (tests); empty: none.
    std::string failure;

private:
    std::optional<AccountCredentials> value_;
};

// Keeps the identity in the desktop's secret service (one item of the
// schema "org.nembrasky.Nembrasky.Account").
class SecretAccountStore final : public AccountStore {
public:
    void load(Loaded done) override;
    void save(const AccountCredentials& credentials, Done done) override;
    void clear(Done done) override;
};

}  // namespace nb
