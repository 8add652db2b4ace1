#pragma once

#include <QString>

// File-version information of one file, as the version resource of a Windows executable gives it.
struct FILEINFO
{
    QString FileName;
    QString FilePath;   // folder with a trailing separator
    QString FullPath;   // FilePath followed by FileName
    QString StrucVersion;
    QString FileVersion;
    QString ProductVersion;
    QString FileFlags;
    QString FileOS;
    QString FileType;
    QString FileSubType;
};

// Reads the version resource of the file named by info.FullPath (a PE executable, read portably) and
// fills the other seven members. A file without version information shows "No Version Info
// available!" and leaves the members as they were; gives whether the members were filled.
bool LeerVersionArchivo(FILEINFO &info);

// The product version of the management product's executable "<ProgramFiles>/Tessora/tessora.exe",
// such as "3.4.0.120", read into `info` (its name and folder set first). Empty text when it cannot be
// read: the file-version reader has shown why, or a failure shows "Error n (description) in procedure
// obtenerVersionDeTessoraExe of Módulo Mod_Main". Both main programs gate on it.
QString obtenerVersionDeTessoraExe(FILEINFO &info);
