-- parametros: ID, Nombre
-- The name of the archive sent for a registered file (empty when it went without compression).
-- Gives the rows changed.
UPDATE Archivos SET NombreArchivoZIP = :Nombre WHERE ID = :ID;
