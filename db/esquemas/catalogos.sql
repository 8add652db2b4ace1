-- CATALOGOS: the broker's article catalogue. Text compares as the broker's SQL Server does (CI_AS).

-- Catalogued articles: what a client's article number is declared as (position, suffixes, units).
CREATE TABLE catarticulos (
    idcatalogo TEXT COLLATE CI_AS NOT NULL,
    idarticulo TEXT COLLATE CI_AS NOT NULL,
    descripcion TEXT COLLATE CI_AS,
    idpais TEXT COLLATE CI_AS,
    cantidad DECIMAL(18,4),
    Preciounitario DECIMAL(18,5),
    ncm TEXT COLLATE CI_AS,
    lapi TEXT COLLATE CI_AS,
    sufijos TEXT COLLATE CI_AS,
    idunidad TEXT COLLATE CI_AS,
    estadistica TEXT COLLATE CI_AS,
    valorrelacionestadistica DECIMAL(18,4),
    valorderesp DECIMAL(18,4),
    EstadoMerc TEXT COLLATE CI_AS,
    deresp TEXT COLLATE CI_AS,
    artkgunitario DECIMAL(18,4),
    PRIMARY KEY (idcatalogo, idarticulo)
)
