/*
 * Builds the path lists that a folder and file picker shows, read from the real file system:
 * normalised absolute folders, the root and home "drives", the chain of ancestors, readable
 * sub-folders and files matching wildcard patterns. Every listing is sorted without regard to
 * case.
 */
#include "toolkit/dossiers.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace orvane::toolkit {

namespace {

void TrierSansCasse(QStringList& l) {
  std::sort(l.begin(), l.end(), [](const QString& a, const QString& b) {
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    // Names equal but for case fall back to a case-sensitive compare, so "Abc" and "abc" always
    // come out in the same order.
    return c != 0 ? c < 0 : a < b;
  });
}

}  // namespace

QString NormaliserDossier(const std::string& chemin) {
  QString c = QString::fromStdString(chemin).trimmed();
  if (c.isEmpty()) return QStringLiteral("/");
  c = QDir::cleanPath(c);
  // A relative path is resolved against the process's current folder, e.g. "a/../b" becomes the
  // current folder plus "/b".
  if (!c.startsWith('/')) c = QDir::cleanPath(QDir::current().absoluteFilePath(c));
  return c;
}

QStringList Lecteurs() {
  QStringList l{QStringLiteral("/")};
  const QString maison = QDir::cleanPath(QDir::homePath());
  if (!maison.isEmpty() && maison != QLatin1String("/")) l << maison;
  return l;
}

QStringList Ancêtres(const QString& dossier) {
  QStringList l{QStringLiteral("/")};
  QString courant;
  // For "/a/b" this gives "/", "/a", "/a/b"; an empty folder gives only "/".
  for (const QString& partie : dossier.split('/', Qt::SkipEmptyParts)) {
    courant += '/' + partie;
    l << courant;
  }
  return l;
}

QStringList SousDossiers(const QString& dossier) {
  QDir d(dossier);
  QStringList noms = d.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Readable | QDir::Executable);
  TrierSansCasse(noms);
  QStringList l;
  // Under the root, the name takes one slash, not two.
  for (const QString& n : noms) l << (dossier == QLatin1String("/") ? '/' + n : dossier + '/' + n);
  return l;
}

QStringList FichiersCorrespondants(const QString& dossier, const QString& motif) {
  QStringList filtres;
  // "*.txt; *.*" gives the filters "*.txt" and "*".
  for (QString m : motif.split(';', Qt::SkipEmptyParts)) {
    m = m.trimmed();
    if (m == QLatin1String("*.*")) m = QStringLiteral("*");
    if (!m.isEmpty()) filtres << m;
  }
  if (filtres.isEmpty()) filtres << QStringLiteral("*");
  QDir d(dossier);
  d.setNameFilters(filtres);
  d.setFilter(QDir::Files);  // no QDir::CaseSensitive: "*.SCO" finds "partie.sco" too
  QStringList noms = d.entryList();
  TrierSansCasse(noms);
  return noms;
}

}  // namespace orvane::toolkit
