// The libcurl client against a server of the test's own on the loopback interface: what a site can
// answer, and the limits that keep an untrusted one from hanging the game or filling its memory.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/web.h"
#include "support/serveur_http.h"

namespace orvane {
namespace {

using test::ServeurHttp;

// Short limits sized for the tests below. A silent server is given up after the 1,500 ms total,
// which the 1,400 ms lower bound relies on. A page is cut at 64 KiB, so the 1 MiB page keeps
// 65,536 bytes. At most 3 redirections are followed, so a self-redirecting page costs 4 requests.
LimitesWeb LimitesCourtes() {
  LimitesWeb l;
  l.connexionMs = 1'000;
  l.totalMs = 1'500;
  l.octetsMax = 64 * 1024;
  l.redirectionsMax = 3;
  return l;
}

TEST(ClientWeb, ReadsAPageWhole) {
  ServeurHttp serveur;
  serveur.Servir("/jeux/listejeux.htm", ServeurHttp::Page("<html><!--Jeu#1.00#01/01/2020#Un jeu--></html>"));
  const PageWeb page = ClientWebCurl(LimitesCourtes()).Télécharger(serveur.Adresse("/jeux/listejeux.htm"));
  EXPECT_TRUE(page.reçue);
  EXPECT_EQ(page.statut, 200);
  EXPECT_EQ(page.contenu, "<html><!--Jeu#1.00#01/01/2020#Un jeu--></html>");
  EXPECT_FALSE(page.tronquée);
  EXPECT_EQ(page.erreur, "");
}

TEST(ClientWeb, FollowsAFewRedirectionsButNotALoop) {
  ServeurHttp serveur;
  serveur.Servir("/ancien", ServeurHttp::Redirection("/nouveau"));
  serveur.Servir("/nouveau", ServeurHttp::Page("ici"));
  // This path redirects to itself, so it never reaches a page and can only end when the
  // redirection limit is reached.
  serveur.Servir("/boucle", ServeurHttp::Redirection("/boucle"));
  ClientWebCurl client(LimitesCourtes());

  const PageWeb suivie = client.Télécharger(serveur.Adresse("/ancien"));
  EXPECT_TRUE(suivie.reçue);
  EXPECT_EQ(suivie.contenu, "ici");

  // The count is taken after the first download, so only the loop's requests are measured.
  const int avant = serveur.Requêtes();
  const PageWeb boucle = client.Télécharger(serveur.Adresse("/boucle"));
  EXPECT_FALSE(boucle.reçue);
  EXPECT_EQ(boucle.contenu, "");
  EXPECT_NE(boucle.erreur, "");
  // The first request and the three redirections followed, no more.
  EXPECT_EQ(serveur.Requêtes() - avant, 4);
}

TEST(ClientWeb, AnErrorStatusIsNoPage) {
  ServeurHttp serveur;
  // A raw 500 answer whose 9-byte body looks like a row comment, checking that an error body is
  // dropped even when it resembles data.
  serveur.Servir("/panne", "HTTP/1.1 500 Oops\r\nContent-Length: 9\r\nConnection: close\r\n\r\n<!--x-->!");
  ClientWebCurl client(LimitesCourtes());
  // The unserved path is expected to come back with status 404, and its error text is expected to
  // carry that number.
  for (const char* chemin : {"/absente", "/panne"}) {
    SCOPED_TRACE(chemin);
    const PageWeb page = client.Télécharger(serveur.Adresse(chemin));
    EXPECT_FALSE(page.reçue);
    EXPECT_EQ(page.contenu, "");  // an error page's body is never read as rows
    EXPECT_NE(page.erreur, "");
  }
  EXPECT_EQ(client.Télécharger(serveur.Adresse("/absente")).statut, 404);
  EXPECT_NE(client.Télécharger(serveur.Adresse("/absente")).erreur.find("404"), std::string::npos);
}

TEST(ClientWeb, ASilentServerIsGivenUpAtTheTimeLimit) {
  ServeurHttp serveur;
  serveur.Silence("/muet");
  // The steady clock is used so that a change of wall-clock time cannot distort the measured
  // duration.
  const auto début = std::chrono::steady_clock::now();
  const PageWeb page = ClientWebCurl(LimitesCourtes()).Télécharger(serveur.Adresse("/muet"));
  const auto durée = std::chrono::steady_clock::now() - début;
  EXPECT_FALSE(page.reçue);
  EXPECT_NE(page.erreur.find("à temps"), std::string::npos) << page.erreur;
  // Only a lower bound: tests running beside this one may slow it down by any amount.
  EXPECT_GE(durée, std::chrono::milliseconds(1'400));
}

// A site that answers each connection once, in its own way, then hangs up.
class SiteBrut {
 public:
  // The address is zeroed and the port left at 0, so the kernel picks a free loopback port, which
  // getsockname then reads back. If any socket call fails, the constructor returns with port_
  // still 0 and no thread started.
  explicit SiteBrut(std::string réponse) : réponse_(std::move(réponse)) {
    écoute_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t l = sizeof a;
    if (::bind(écoute_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(écoute_, 4) != 0 ||
        ::getsockname(écoute_, reinterpret_cast<sockaddr*>(&a), &l) != 0)
      return;
    port_ = ntohs(a.sin_port);
    // The thread serves a single connection. It reads until the end of the headers or until the
    // peer closes, and sends the canned answer only if it is not empty. An empty answer therefore
    // means closing without a word. MSG_NOSIGNAL keeps a client that has already left from raising
    // SIGPIPE.
    fil_ = std::thread([this] {
      const int fd = ::accept(écoute_, nullptr, nullptr);
      if (fd < 0) return;
      std::string requête;
      char tampon[1024];
      ssize_t n;
      while (requête.find("\r\n\r\n") == std::string::npos && (n = ::recv(fd, tampon, sizeof tampon, 0)) > 0)
        requête.append(tampon, static_cast<std::size_t>(n));
      if (!réponse_.empty()) ::send(fd, réponse_.data(), réponse_.size(), MSG_NOSIGNAL);
      ::close(fd);
    });
  }
  ~SiteBrut() {
    ::shutdown(écoute_, SHUT_RDWR);
    if (fil_.joinable()) fil_.join();
    ::close(écoute_);
  }
  std::string Adresse() const { return "http://127.0.0.1:" + std::to_string(port_) + "/jeux/listejeux.htm"; }

 private:
  std::string réponse_;
  int écoute_ = -1;
  int port_ = 0;
  std::thread fil_;
};

// The reason reaches the player inside a French sentence: it is French itself, whatever the site did.
TEST(ClientWeb, AFailedTransferIsToldInFrench) {
  // Each case gives a raw answer and the exact French reason expected. In the second case,
  // Content-Length announces 100 bytes but only 6 arrive. In the third case, the status line
  // carries no number.
  struct Cas {
    const char* quoi;
    std::string réponse;
    const char* raison;
  } cas[] = {
      {"hangs up without a word", "", "le site n'a rien répondu"},
      {"the page cut short", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n<html>", "la page est arrivée incomplète"},
      {"no web answer", "HTTP/1.1 abc\r\n\r\n", "le site a répondu de façon incompréhensible"},
  };
  for (const Cas& c : cas) {
    SiteBrut site(c.réponse);
    const PageWeb page = ClientWebCurl(LimitesCourtes()).Télécharger(site.Adresse());
    EXPECT_FALSE(page.reçue) << c.quoi;
    EXPECT_EQ(page.erreur, c.raison) << c.quoi;
  }
}

TEST(ClientWeb, NoServerAtAllFailsQuickly) {
  std::string adresse;
  {
    ServeurHttp fermé;
    adresse = fermé.Adresse("/x");
  }
  const PageWeb page = ClientWebCurl(LimitesCourtes()).Télécharger(adresse);
  EXPECT_FALSE(page.reçue);
  EXPECT_NE(page.erreur, "");
}

TEST(ClientWeb, AnOversizedPageIsCutAtTheLimit) {
  ServeurHttp serveur;
  // A 1 MiB body against the 64 KiB limit: the page still counts as received, but it is flagged as
  // truncated and cut to exactly the limit.
  serveur.Servir("/gros", ServeurHttp::Page(std::string(1 << 20, 'a')));
  const PageWeb page = ClientWebCurl(LimitesCourtes()).Télécharger(serveur.Adresse("/gros"));
  EXPECT_TRUE(page.reçue);
  EXPECT_TRUE(page.tronquée);
  EXPECT_EQ(page.contenu.size(), 64u * 1024);
}

TEST(ClientWeb, OnlyWebAddressesAreFetched) {
  // A non-web scheme must fetch nothing, so a local file can never be read through this client.
  const PageWeb page = ClientWebCurl(LimitesCourtes()).Télécharger("file:///etc/passwd");
  EXPECT_FALSE(page.reçue);
  EXPECT_EQ(page.contenu, "");
}

}  // namespace
}  // namespace orvane
