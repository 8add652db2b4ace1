-- parametros: ID, Estado
-- The state of a registered file (Archivos.EstadoID): 2 read and 3 closed by the inbound program,
-- 5 generated, 6 failed, 7 sent and 8 not sent by the outbound one. Gives the rows changed.
UPDATE Archivos SET EstadoID = :Estado WHERE ID = :ID;
