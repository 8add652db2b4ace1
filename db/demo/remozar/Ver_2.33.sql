-- Notas de las actualizaciones aplicadas a la base de declaraciones.
CREATE TABLE NOTAS_ACTUALIZACION (
    VERSION VARCHAR(10) NOT NULL,
    NOTA VARCHAR(200) NOT NULL
)
GO
INSERT INTO NOTAS_ACTUALIZACION (VERSION, NOTA) VALUES ('2.33', 'Tabla de notas de actualización')
GO
