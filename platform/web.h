#pragma once
// The web page fetch: one page by its address, read whole into memory. The real client is
// libcurl; tests use a double or a server of their own on the loopback interface.
#include <cstddef>
#include <string>

namespace orvane {

// What a fetch allows itself: a page from an untrusted site must neither hang the game nor fill
// its memory.
struct LimitesWeb {
  long connexionMs = 10'000;
  long totalMs = 20'000;
  std::size_t octetsMax = std::size_t{1} << 20;
  long redirectionsMax = 5;
};

struct PageWeb {
  bool reçue = false;     // a page came back with a success status
  long statut = 0;        // the HTTP status, 0 when the server gave none
  std::string contenu;    // its bytes as sent, at most octetsMax of them
  bool tronquée = false;  // the page was longer and was cut at octetsMax
  std::string erreur;     // why no page came, in the player's words; empty when one did
};

class ClientWeb {
 public:
  virtual ~ClientWeb() = default;
  // Safe to call off the GUI thread; blocks until the page came or the limits were reached.
  virtual PageWeb Télécharger(const std::string& adresse) = 0;
};

class ClientWebCurl : public ClientWeb {
 public:
  explicit ClientWebCurl(LimitesWeb limites = {});
  PageWeb Télécharger(const std::string& adresse) override;

 private:
  LimitesWeb limites_;
};

}  // namespace orvane
