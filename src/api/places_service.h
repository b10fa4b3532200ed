#pragma once
// The settings of the places web service: its address and the API key.
//
// The address is the preference "places.service.address" (default
// "https://maps.googleapis.com"). The key is the user's own (the program
// carries none): it is kept in the desktop's keyring (libsecret) and read
// from there once at start; NEMBRASKY_PLACES_API_KEY in the environment,
// when set, stands in for it for the run. The key is never logged, printed
// or written to the preference file.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace nb {

class PlacesService {
public:
    PlacesService() = delete;

    static constexpr const char* ADDRESS_KEY = "places.service.address";
    static constexpr const char* DEFAULT_ADDRESS = "https://maps.googleapis.com";
    static constexpr const char* KEY_VARIABLE = "NEMBRASKY_PLACES_API_KEY";

    // The stored address, else the default (also before the preference
    // store is open).
    static std::string baseAddress();
    // The address the user stored; empty when the default is in use.
    static std::string storedAddress();
    // Stores an address (an empty one restores the default). AppError for
    // an address that may not receive the key (PlaceApiProvider::
    // isAllowedAddress) or a failed write.
    static void setBaseAddress(std::string_view address);

    // This run's key: the environment's, else the keyring's once it has
    // been read; empty when there is none.
    static std::string apiKey();
    // Whether a key is kept in the keyring (read at start, or set in this
    // run), and whether NEMBRASKY_PLACES_API_KEY stands in for it.
    static bool hasStoredKey();
    static bool keyFromEnvironment();
    // Whether a text looks like a key of the service: 39 letters, digits,
    // "_" or "-".
    static bool isValidApiKey(std::string_view key);

    // Reads the key from the keyring, asynchronously; `done` (optional) runs
    // on the main loop afterwards. Without a keyring service the key stays
    // empty and one line says so on standard error.
    static void loadApiKey(std::function<void()> done = {});
    // Uses the key from now on and stores it in the keyring (an empty key
    // removes it); `done` gets the failure's message (no keyring: the key
    // then lasts for this run), or none. A key of the wrong shape is refused
    // with its message and changes nothing.
    static void setApiKey(std::string key, std::function<void(std::optional<std::string>)> done = {});
    // Uses a key for this run only, stored nowhere (tests, hosts without a
    // keyring).
    static void useApiKeyForThisRun(std::string key);

    // Where setApiKey keeps a key: stores it, or removes it when empty, and
    // answers once, later, with the failure's message or none. The keyring
    // unless another store was put in its place (tests); an empty store puts
    // the keyring back.
    using KeyStore = std::function<void(const std::string& key, std::function<void(std::optional<std::string>)> done)>;
    static void useKeyStore(KeyStore store);
};

}  // namespace nb
