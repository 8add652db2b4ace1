-- schema of regoperaciones
CREATE TABLE IF NOT EXISTS VERSION_PLACEHOLDER_regoperaciones (x TEXT);
