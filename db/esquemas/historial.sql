-- schema of historial
CREATE TABLE IF NOT EXISTS VERSION_PLACEHOLDER_historial (x TEXT);
