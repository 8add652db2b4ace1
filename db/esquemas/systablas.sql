-- schema of systablas
CREATE TABLE IF NOT EXISTS VERSION_PLACEHOLDER_systablas (x TEXT);
