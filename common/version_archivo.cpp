#include "version_archivo.h"

#include "components/dialogos.h"

bool LeerVersionArchivo(FILEINFO &)
{
    ui().mensaje(QStringLiteral("No Version Info available!"));
    return false;
}
