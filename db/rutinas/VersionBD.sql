-- parametros:
-- The declaration database's version: the one the schema scripts last brought it to, stamped by the
-- updater into Parametros. No row (or only empty stamps) means the version is unknown.
SELECT VersionAPP AS Version FROM Parametros
WHERE VersionAPP IS NOT NULL AND VersionAPP <> ''
LIMIT 1
