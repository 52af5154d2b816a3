// Compiles the precompiled headers that every test program reuses (see restroom_test).
