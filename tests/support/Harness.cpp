// Test harness (filled by the platform layer).
