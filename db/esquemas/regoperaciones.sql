-- REGOPERACIONES: the registration database of the exchanged files. Text compares as the broker's
-- SQL Server does (CI_AS); dates are ISO text 'yyyy-MM-dd HH:mm:ss'.

-- Registered files, received (inbound) or generated (outbound): state, branch, names and stamps.
-- EstadoID changes only through sp_ActualizarEstadoArchivo.
CREATE TABLE Archivos (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Nombre TEXT COLLATE CI_AS,
    NombreArchivoMovido TEXT COLLATE CI_AS,
    EstadoID INTEGER,
    Sucursal INTEGER,
    version TEXT COLLATE CI_AS,
    ReferenceCode TEXT COLLATE CI_AS,
    BrokerReference TEXT COLLATE CI_AS,
    FechaUltimaEscritura DATETIME,
    versionV2BLecturaXml TEXT COLLATE CI_AS,
    usuarioLecturaXml TEXT COLLATE CI_AS,
    fechaLecturaXml DATETIME,
    NombreArchivoXML TEXT COLLATE CI_AS,
    NombreArchivoZIP TEXT COLLATE CI_AS
);

-- Branches and the folder (with its trailing "\") where each keeps its processed files.
CREATE TABLE RelacionSucursales (
    sucursal INTEGER,
    rutaprocesados TEXT COLLATE CI_AS
);

-- Heartbeats of the OFTP and mailing services: one row each, the last time they ran.
CREATE TABLE MonitorOFTP_Control (
    Fecha DATETIME
);
CREATE TABLE MonitorOFTP_ControlMails (
    Fecha DATETIME
)
