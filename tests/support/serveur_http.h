/*
 * Serves canned responses on the loopback interface. The constructor binds a port the system
 * picks, then starts one accepting thread, which gives each connection a thread of its own. That
 * thread reads the request headers, takes the path from the request line, and looks up its answer
 * under the mutex: it sends that answer, or a 404 for an unknown path, or keeps the connection
 * open unanswered when the answer is empty. The destructor raises the stop flag and joins every
 * thread.
 */
#pragma once
// A small HTTP server on the loopback interface, started by a test: each path answers one way (a
// page, an error, a redirection, silence), so the web client meets the cases a real site can give.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace orvane::test {

class ServeurHttp {
 public:
  // A raw response (status line, headers, body) for a path; silence when empty.
  using Réponse = std::string;

  static Réponse Page(const std::string& corps, const std::string& type = "text/html") {
    return "HTTP/1.1 200 OK\r\nContent-Type: " + type + "\r\nContent-Length: " + std::to_string(corps.size()) +
           "\r\nConnection: close\r\n\r\n" + corps;
  }
  static Réponse Erreur(int code, const std::string& texte) {
    return "HTTP/1.1 " + std::to_string(code) + " " + texte + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
  }
  static Réponse Redirection(const std::string& vers) {
    return "HTTP/1.1 302 Found\r\nLocation: " + vers + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
  }

  ServeurHttp() {
    écoute_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port, which is read back below.
    a.sin_port = 0;
    ::bind(écoute_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(écoute_, 16);
    socklen_t l = sizeof a;
    ::getsockname(écoute_, reinterpret_cast<sockaddr*>(&a), &l);
    port_ = ntohs(a.sin_port);
    // Started only once port_ is set.
    boucle_ = std::thread([this] { Accepter(); });
  }

  ~ServeurHttp() {
    arrêt_ = true;
    // The accepting thread is joined first; once it has returned, nothing adds to connexions_
    // while the loop below joins them.
    boucle_.join();
    for (std::thread& t : connexions_) t.join();
    ::close(écoute_);
  }

  // What path answers; a path without answer gets a 404.
  void Servir(const std::string& chemin, Réponse r) {
    std::lock_guard<std::mutex> verrou(m_);
    réponses_[chemin] = std::move(r);
  }
  void Silence(const std::string& chemin) { Servir(chemin, {}); }

  std::string Adresse(const std::string& chemin = "/") const {
    return "http://127.0.0.1:" + std::to_string(port_) + chemin;
  }
  // Counts every request read, including the unknown paths and the silent ones.
  int Requêtes() const { return requêtes_; }

 private:
  // Polls in 50 ms slices so each thread sees a stop within about that time; false only when
  // stopping.
  bool Attendre(int fd) {
    pollfd p{fd, POLLIN, 0};
    while (!arrêt_)
      if (::poll(&p, 1, 50) > 0) return true;
    return false;
  }

  void Accepter() {
    while (Attendre(écoute_)) {
      const int fd = ::accept(écoute_, nullptr, nullptr);
      if (fd < 0) continue;
      connexions_.emplace_back([this, fd] { Répondre(fd); });
    }
  }

  void Répondre(int fd) {
    std::string requête;
    char tampon[4096];
    // Stops at the blank line that ends the headers; any body is never read.
    while (requête.find("\r\n\r\n") == std::string::npos && Attendre(fd)) {
      const ssize_t n = ::recv(fd, tampon, sizeof tampon, 0);
      if (n <= 0) break;
      requête.append(tampon, static_cast<std::size_t>(n));
    }
    ++requêtes_;
    // For "GET /x HTTP/1.1", the first space is at 3, so début is 4; the next space is at 6, which
    // gives "/x".
    const std::size_t début = requête.find(' ') + 1;
    const std::string chemin = requête.substr(début, requête.find(' ', début) - début);
    Réponse r;
    {
      std::lock_guard<std::mutex> verrou(m_);
      const auto it = réponses_.find(chemin);
      r = it == réponses_.end() ? Erreur(404, "Not Found") : it->second;
    }
    if (r.empty()) {
      // Reads and drops input until the client closes or the server stops, so the client gets no
      // answer at all.
      while (Attendre(fd) && ::recv(fd, tampon, sizeof tampon, 0) > 0) {
      }
    } else {
      for (std::size_t envoyé = 0; envoyé < r.size();) {
        // MSG_NOSIGNAL turns a client that closed early into an error return rather than SIGPIPE
        // ending the test program.
        const ssize_t n = ::send(fd, r.data() + envoyé, r.size() - envoyé, MSG_NOSIGNAL);
        if (n <= 0) break;
        envoyé += static_cast<std::size_t>(n);
      }
    }
    ::close(fd);
  }

  int écoute_ = -1;
  int port_ = 0;
  std::atomic<bool> arrêt_{false};
  std::atomic<int> requêtes_{0};
  std::mutex m_;
  std::map<std::string, Réponse> réponses_;
  std::thread boucle_;
  std::vector<std::thread> connexions_;  // touched by the accepting thread only, joined after it
};

}  // namespace orvane::test
