// X driver: to be implemented
