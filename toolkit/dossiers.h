#pragma once
// What the drive, folder and file lists show, read from the real file system.
#include <QString>
#include <QStringList>
#include <string>

namespace orvane::toolkit {

// A folder path without a trailing "/" (except the root), "." and ".." resolved; "/" when empty.
QString NormaliserDossier(const std::string& chemin);
// The "drives" of this system: the root, and the home folder.
QStringList Lecteurs();
// The folder and every folder above it, from the root down to the folder itself.
QStringList Ancêtres(const QString& dossier);
// The sub-folders of a folder (full paths), hidden ones left out, in name order ignoring case;
// empty when the folder cannot be read.
QStringList SousDossiers(const QString& dossier);
// The names of the files of a folder that match the pattern (wildcards, several separated by ";",
// case ignored; "*.*" is every file), in name order ignoring case.
QStringList FichiersCorrespondants(const QString& dossier, const QString& motif);

}  // namespace orvane::toolkit
