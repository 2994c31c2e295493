// Headless scene fixture; filled in with the engine runtime.
