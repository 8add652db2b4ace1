-- SYSTABLAS: the customs system tables (filled outside). Text compares as the broker's SQL Server does (CI_AS).

-- Sub-regimes (IDA4, IG04, IG06, TLR1...).
CREATE TABLE sta (
    ID TEXT COLLATE CI_AS
)
