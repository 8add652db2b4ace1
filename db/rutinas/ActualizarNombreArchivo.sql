-- parametros: ID, Nombre
-- The name of the XML generated for a registered file (no folder, no extension). Gives the rows changed.
UPDATE Archivos SET NombreArchivoXML = :Nombre WHERE ID = :ID;
