// Lets a layer library build before it has sources of its own.
