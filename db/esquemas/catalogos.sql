-- schema of catalogos
CREATE TABLE IF NOT EXISTS VERSION_PLACEHOLDER_catalogos (x TEXT);
