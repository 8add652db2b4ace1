-- schema of internos
CREATE TABLE IF NOT EXISTS VERSION_PLACEHOLDER_internos (x TEXT);
