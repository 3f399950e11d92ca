// GL core: to be implemented
