// Double-precision cores of the distribution functions, shared by the
// routines that call one another (no checks; arguments already valid).
#pragma once

namespace dorva::stats_detail {

double normal_cdf(double x);
// Central probability P(|t| <= a) of t with n degrees of freedom at
// theta = atan(a / sqrt(n)), s = sin(theta), c = cos(theta).
double t_central(double theta, double s, double c, int n);
double t_lower(double t, int n);
double chi_lower(double x, int n);               // n >= 1, x >= 0
double f_lower_exact(double f, int m, int n);    // f > 0

}  // namespace dorva::stats_detail
