-- NCM: the tariff nomenclator (filled outside). Text compares as the broker's SQL Server does (CI_AS).

-- Tariff positions, columns named by their numbers: [001] "NNNN.NN.NN", [002] the three further
-- digits, [003] the check letter, [004] [005] [006] [010] the descriptions, [012] the statistical
-- unit, [020] the specific-duty unit, [059] '*' when the position needs a LAPI licence.
CREATE TABLE ncm (
    [001] TEXT COLLATE CI_AS,
    [002] TEXT COLLATE CI_AS,
    [003] TEXT COLLATE CI_AS,
    [004] TEXT COLLATE CI_AS,
    [005] TEXT COLLATE CI_AS,
    [006] TEXT COLLATE CI_AS,
    [010] TEXT COLLATE CI_AS,
    [012] TEXT COLLATE CI_AS,
    [020] TEXT COLLATE CI_AS,
    [059] TEXT COLLATE CI_AS
);
CREATE INDEX ncm_001 ON ncm ([001]);

-- Value suffixes that a tariff position (mask sim) asks for, with their description.
CREATE TABLE sufidos (
    sim TEXT COLLATE CI_AS,
    sufijo TEXT COLLATE CI_AS,
    detalle TEXT COLLATE CI_AS
)
