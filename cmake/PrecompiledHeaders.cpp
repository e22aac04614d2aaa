// Nothing of its own: the libraries' precompiled header is made beside this file, with the
// options the libraries compile with (cmake/Corvantis.cmake).
