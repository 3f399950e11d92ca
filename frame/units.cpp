// unit layer: to be implemented
